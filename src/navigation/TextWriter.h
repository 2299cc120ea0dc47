// The typewriter of story and tutorial texts: a label's text appears a character at a time; holding
// the pointer shows it whole. When a job ends, the button two levels up becomes pressable again and
// the typing sound stops.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {

class TextWriterSingle {
public:
    TextWriterSingle(Label* uiText, std::string textToWrite, float timePerCharacter)
        : uiText_(uiText), textToWrite_(std::move(textToWrite)), timePerCharacter_(timePerCharacter) {}

    // Advances by a frame of `delta` seconds; true when the whole text is shown.
    bool Update(float delta, bool pointerHeld);
    Label* GetUIText() const { return uiText_; }

private:
    Label* uiText_;
    std::string textToWrite_;
    std::int32_t characterIndex_ = 0;
    float timePerCharacter_;
    float timer_ = 0;
};

class TextWriter : public Component {
public:
    static constexpr float kSecondsPerCharacter = 0.05f;
    static constexpr double kStartDelay = 0.1;

    bool isAudioPlay = false;
    std::vector<std::unique_ptr<TextWriterSingle>> textWriterSingleList;

    void onShown() override;
    void onHidden() override;
    void onFrame() override;

    TextWriterSingle& AddWriter(Label* uiText, std::string textToWrite, float timePerCharacter);

private:
    Routine Begin();
    void finished();
    std::string fullText_;  // the label's whole text, typed again at every showing
    bool haveText_ = false;
};

}  // namespace tenfold
