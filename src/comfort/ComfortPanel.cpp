/*
 * Runs the comfort page: it writes the settings to the PrefStore, shows what the store holds, and
 * moves the save in and out as text. Setting changes go to the store first and Refresh then
 * redraws from it; onFrame calls Refresh too when the store no longer matches the shown values. An
 * import takes two steps: Paste or OpenFile passes the text to look, which checks it and keeps it
 * in pending_, and ConfirmImport hands it on as a request in SaveTransfer. Status messages are
 * kept as translation keys, so they can be rewritten in another language.
 */
#include "comfort/ComfortPanel.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "comfort/ComfortSettings.h"
#include "comfort/KeyBindings.h"
#include "comfort/SaveTransfer.h"
#include "core/FloatingNumbersSetting.h"
#include "core/NumberDisplay.h"
#include "localization/LocalizationManager.h"
#include "platform/Runtime.h"
#include "platform/widgets/Widgets.h"

namespace tenfold {
namespace {

std::string withArgument(std::string text, const std::string& argument, const char* mark = "{0}") {
    // Replaces the first occurrence only, and the fixed length 3 means a mark must be three
    // characters long, like {0}. A translation without the mark comes back unchanged.
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, 3, argument);
    return text;
}

// The purse chips' names of the currencies.
std::string currencyKey(const std::string& currency) {
    if (currency == "entitiesInactive") return "Chip_Collected";
    std::string key = "Chip_" + currency;
    // "Chip_" takes up indexes 0 to 4, so index 5 is the currency's first letter: "silver" becomes
    // "Chip_Silver".
    key[5] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[5])));
    return key;
}

std::string tr(Runtime& rt, const std::string& key) {
    return LocalizationManager::GetTranslate(rt, key);
}

// Damaged leaves the switch and shares the final return, which also answers for a value outside
// the enum.
const char* refusalKey(SaveTextRefusal::Reason reason) {
    switch (reason) {
        case SaveTextRefusal::Reason::UnknownVersion:
            return "Comfort_RefusedUnknown";
        case SaveTextRefusal::Reason::NewerBuild:
            return "Comfort_RefusedNewer";
        case SaveTextRefusal::Reason::Damaged:
            break;
    }
    return "Comfort_RefusedDamaged";
}

}  // namespace

void ComfortPanel::onShown() {
    // Wired at the first showing: a press in the frame that opens the page comes before its start.
    if (!languageChange_.connected()) {
        // The callbacks are appended to lists, so wiring them at every showing would run them
        // several times per press; the language connection marks that it has been done.
        if (muteToggle)
            muteToggle->onValueChanged.push_back([this](bool on) {
                // toggleMute flips the stored value, so it may run only when the toggle and the
                // store disagree; otherwise reporting the current state would reverse it.
                if (on != comfort::muted(runtime().prefs())) comfort::toggleMute(runtime().prefs());
            });
        if (floatingToggle)
            floatingToggle->onValueChanged.push_back(
                [this](bool on) { runtime().prefs().setInt(kFloatingNumbersKey, on ? 1 : 0); });
        languageChange_ = runtime().statics<Localization>().OnLanguageChange.connect([this] {
            // A hidden page skips the rewrite, since the next onShown writes the key list again.
            if (object().activeInHierarchy()) {
                writeKeyList();
                say(statusKey_, statusArgument_);
            }
        });
    }
    pending_.reset();
    if (confirm) confirm->setActive(false);
    say("");
    writeKeyList();
    shownFormat_ = shownScale_ = -1;
    Refresh();
}

void ComfortPanel::onFrame() {
    // The mute key and the driver change the settings while the page is open.
    const PrefStore& store = runtime().prefs();
    if (static_cast<std::int32_t>(comfort::numberFormat(store)) != shownFormat_ ||
        comfort::uiScale(store) != shownScale_ || comfort::muted(store) != shownMuted_ ||
        floatingNumbersShown(store) != shownFloating_)
        Refresh();
}

// Records the values it draws, which is what onFrame compares with the store; a setting drawn here
// but not recorded would miss changes made elsewhere. A button's index in formatButtons must equal
// its NumberFormat value.
void ComfortPanel::Refresh() {
    const PrefStore& store = runtime().prefs();
    shownFormat_ = static_cast<std::int32_t>(comfort::numberFormat(store));
    shownScale_ = comfort::uiScale(store);
    shownMuted_ = comfort::muted(store);
    shownFloating_ = floatingNumbersShown(store);
    for (std::size_t i = 0; i < formatButtons.size(); ++i)
        if (formatButtons[i])
            formatButtons[i]->picture =
                static_cast<std::int32_t>(i) == shownFormat_ ? "ui/buttonGreen" : "ui/button";
    if (scaleText) scaleText->text = std::to_string(shownScale_) + " %";
    if (muteToggle) muteToggle->isOn = shownMuted_;
    if (floatingToggle) floatingToggle->isOn = shownFloating_;
}

void ComfortPanel::chooseFormat(int format) {
    comfort::setNumberFormat(runtime().prefs(), static_cast<NumberFormat>(format));
    Refresh();
}

void ComfortPanel::ScaleDown() {
    comfort::stepUiScale(runtime().prefs(), -1);
    Refresh();
}

void ComfortPanel::ScaleUp() {
    comfort::stepUiScale(runtime().prefs(), +1);
    Refresh();
}

// Remembers the key and argument rather than the finished text, so the language callback can
// translate the message again. An empty key clears the line.
void ComfortPanel::say(const std::string& key, const std::string& argument) {
    statusKey_ = key;
    statusArgument_ = argument;
    if (status) status->text = key.empty() ? "" : withArgument(tr(runtime(), key), argument);
}

void ComfortPanel::Copy() {
    copyText(runtime(), exportRunningGame(runtime()));
    say("Comfort_Copied");
}

void ComfortPanel::SaveFile() {
    Runtime& rt = runtime();
    const auto path = chooseSaveFile(rt, true);
    if (!path) return say("Comfort_NoFile");
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out << exportRunningGame(rt) << '\n';
    // Closing flushes the buffered text, so the check below also catches a write that fails at the
    // very end, as well as a file that never opened.
    out.close();
    if (!out) {
        rt.log().write("save text: cannot write " + *path);
        return say("Comfort_WriteFailed", *path);
    }
    say("Comfort_Written", *path);
}

void ComfortPanel::Paste() {
    const auto text = pasteText(runtime());
    if (!text || text->empty()) return say("Comfort_ClipboardEmpty");
    look(*text);
}

void ComfortPanel::OpenFile() {
    Runtime& rt = runtime();
    const auto path = chooseSaveFile(rt, false);
    if (!path) return say("Comfort_NoFile");
    std::ifstream in(*path, std::ios::binary);
    if (!in) return say("Comfort_ReadFailed", *path);
    // A save text is one line; anything far longer is refused as damaged without reading it all.
    std::string text(2u << 20, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the 2 MiB buffer ends the read early; gcount tells how much arrived, and
    // the unused zero bytes are cut off.
    text.resize(static_cast<std::size_t>(in.gcount()));
    look(text);
}

void ComfortPanel::look(const std::string& text) {
    Runtime& rt = runtime();
    const SaveTextRead read = readSaveText(text, rt.statics<SaveCatalog>(), TENFOLD_VERSION);
    if (!read.save) {
        rt.log().write("save text refused: " + read.refusal.detail);
        // A refused text also drops an earlier one still waiting, so the confirm box cannot import
        // something other than what was looked at last.
        pending_.reset();
        if (confirm) confirm->setActive(false);
        return say(refusalKey(read.refusal.reason));
    }
    say("");
    pending_ = text;
    const SavePreview& p = read.save->preview;
    // The inner call fills {0} with the level and the outer one {1} with the highest level: "{0}
    // of {1}" with 120 and 300 reads "120 of 300".
    if (previewLevel)
        previewLevel->text = withArgument(withArgument(tr(rt, "Comfort_PreviewLevel"), std::to_string(p.lvl)),
                                          std::to_string(p.lvlMax), "{1}");
    if (previewPurse) {
        std::string purse;
        for (const auto& [name, amount] : p.purse)
            purse += (purse.empty() ? "" : ",  ") + tr(rt, currencyKey(name)) + " " + ShownNumber(rt, amount);
        previewPurse->text = purse;
    }
    if (previewHeroes)
        previewHeroes->text = withArgument(tr(rt, "Comfort_PreviewHeroes"), std::to_string(p.heroesHired));
    if (confirm) confirm->setActive(true);
}

void ComfortPanel::ConfirmImport() {
    if (!pending_) return;
    // Moves the text out and leaves pending_ empty, so a second press finds nothing to import. The
    // game is not replaced here; only the request is left.
    runtime().statics<SaveTransfer>().importRequest = std::exchange(pending_, std::nullopt);
    if (confirm) confirm->setActive(false);
    say("Comfort_Importing");
}

void ComfortPanel::CancelImport() {
    pending_.reset();
    if (confirm) confirm->setActive(false);
}

void ComfortPanel::writeKeyList() {
    if (!keyList || !keyRow) return;
    Runtime& rt = runtime();
    const KeyBindings& bindings = rt.statics<KeyBindings>();
    std::size_t i = 0;
    for (const KeyBinding& b : bindings.rows) {
        // Rows are found again by position, Key0, Key1 and so on, so a later call rewrites the
        // labels of existing rows and copies the template only for missing ones.
        const std::string name = "Key" + std::to_string(i++);
        SceneObject* row = keyList->child(name);
        if (!row) {
            row = &rt.instantiate(*keyRow, *keyList);
            row->setName(name);
            row->setActive(true);
        }
        if (SceneObject* k = row->child("Key"))
            if (auto* l = k->getComponent<Label>()) l->text = b.keyText.empty() ? b.key : tr(rt, b.keyText);
        if (SceneObject* a = row->child("Action"))
            if (auto* l = a->getComponent<Label>()) l->text = tr(rt, b.text);
    }
}

}  // namespace tenfold
