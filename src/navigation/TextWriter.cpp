/*
 * Types a label's text out over several frames and handles the sound and the button around it.
 * onShown keeps the full text, empties the label and starts Begin, which adds a job after a short
 * delay; onFrame then advances the jobs and removes the finished ones.
 */
#include "navigation/TextWriter.h"

#include "platform/Runtime.h"

namespace tenfold {
namespace {

// The length in characters of UTF-8 text, and its first `count` characters.
std::size_t characters(const std::string& s) {
    // Continuation bytes look like 10xxxxxx and are not counted: the two bytes of "é" make one
    // character.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string firstCharacters(const std::string& s, std::size_t count) {
    std::size_t seen = 0;
    // Stops at the first byte of the character after the last one wanted: "aéb" with count 2 is
    // cut at byte 3.
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == count) return s.substr(0, i);
    return s;
}

}  // namespace

bool TextWriterSingle::Update(float delta, bool pointerHeld) {
    const auto length = static_cast<std::int32_t>(characters(textToWrite_));
    if (length == 0) {  // nothing to type: done at once
        if (uiText_) uiText_->text.clear();
        return true;
    }
    if (uiText_) uiText_->layoutText = textToWrite_;
    // The timer starts at 0, so the first frame types a character at once. Long frames catch up:
    // 0.12 s at 0.05 s per character types three and leaves about 0.03 s on the timer.
    timer_ -= delta;
    while (timer_ <= 0) {
        timer_ += timePerCharacter_;
        characterIndex_ += 1;
        if (uiText_) uiText_->text = firstCharacters(textToWrite_, static_cast<std::size_t>(characterIndex_));
        if (pointerHeld) {
            if (uiText_) uiText_->text = textToWrite_;
            // One short of the end, so the job is not done while the pointer stays held; the next
            // step after release ends it.
            characterIndex_ = length - 1;
        }
        if (characterIndex_ >= length) return true;
        if (timePerCharacter_ <= 0) continue;
    }
    return false;
}

void TextWriter::onShown() {
    // The whole text is typed each time, even when a showing before was closed mid-typing.
    Label* label = object().getComponent<Label>();
    if (!haveText_ && label) {
        fullText_ = label->text;
        haveText_ = true;
    }
    if (label) label->text.clear();
    textWriterSingleList.clear();
    isAudioPlay = false;  // the typing sound plays at every showing
    startRoutine(Begin());
}

void TextWriter::onHidden() {
    textWriterSingleList.clear();
    if (AudioSource* audio = object().getComponent<AudioSource>()) audio->stop();
}

Routine TextWriter::Begin() {
    co_await waitReal(kStartDelay);
    AddWriter(object().getComponent<Label>(), fullText_, kSecondsPerCharacter);
}

TextWriterSingle& TextWriter::AddWriter(Label* uiText, std::string textToWrite, float timePerCharacter) {
    textWriterSingleList.push_back(
        std::make_unique<TextWriterSingle>(uiText, std::move(textToWrite), timePerCharacter));
    // The list holds pointers, so this reference survives its growth, but not the removal of the
    // finished job.
    return *textWriterSingleList.back();
}

void TextWriter::finished() {
    SceneObject* parent = object().parent();
    SceneObject* grand = parent ? parent->parent() : nullptr;
    if (grand)
        if (Button* b = grand->getComponent<Button>()) b->interactable = true;
    if (AudioSource* audio = object().getComponent<AudioSource>()) audio->stop();
}

void TextWriter::onFrame() {
    const float delta = static_cast<float>(runtime().clock().deltaTime());
    const bool held = runtime().pointer().held;
    for (std::size_t i = 0; i < textWriterSingleList.size();) {
        const bool done = textWriterSingleList[i]->Update(delta, held);
        if (!isAudioPlay) {
            isAudioPlay = true;
            if (AudioSource* audio = object().getComponent<AudioSource>()) audio->play();
        }
        if (done) {
            finished();
            // Erasing moves the next job to i, so i advances only in the other branch.
            textWriterSingleList.erase(textWriterSingleList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace tenfold
