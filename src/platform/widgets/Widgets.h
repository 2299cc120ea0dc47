// Widgets are components holding what the screen shows; the client draws them and the tests,
// the driver and the client all press the same objects.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/Signal.h"
#include "platform/widgets/Color.h"

namespace tenfold {

enum class TextAlign { Left, Center, Right };

class Label : public Copyable<Label> {
public:
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // The full form of a shortened number the text shows, for the tip a hover or a held press
    // shows over it; empty when the text hides nothing.
    std::string inFull;
    // While `text` is the start of this, the label is laid out as this whole text and only the
    // part in `text` is drawn, so the lines of a text being typed stand where they will end.
    std::string layoutText;
};

class Image : public Copyable<Image> {
public:
    WidgetKind widgetKind() const override { return WidgetKind::Image; }
    enum class Fill { Horizontal, Vertical, Radial };
    std::string picture;  // a picture id of the art recipes; empty draws a plain rectangle
    Color color{1, 1, 1, 1};
    float fillAmount = 1.0f;
    Fill fill = Fill::Horizontal;
    bool raycastTarget = false;
};

class Slider : public Copyable<Slider> {
public:
    float value = 1.0f;  // 0..1
    Color fillColor{0.85f, 0.15f, 0.15f, 1};
    Color backColor{0.15f, 0.1f, 0.1f, 0.8f};
};

class Button : public Copyable<Button> {
public:
    WidgetKind widgetKind() const override { return WidgetKind::Button; }
    Button() = default;
    Button(const Button& other)
        : Copyable<Button>(other),
          interactable(other.interactable),
          refused(other.refused),
          greys(other.greys) {}  // no listeners

    bool interactable = true;
    // The rules would refuse a press now (too little to pay, a hero too weak): drawn grey like a
    // button that is not interactable, while a press still reaches the rules, which change nothing.
    bool refused = false;
    // False for a whole window that waits before it can be pressed (a text still typing): it keeps
    // its colours while it cannot act.
    bool greys = true;
    Signal<> onClick;
    // A press as a player makes it: only an active, interactable button reacts.
    bool press();
    // Listens for the button's whole life.
    void addListener(std::function<void()> f) { kept_.push_back(onClick.connect(std::move(f))); }
    // Listens until the connection is disconnected or dropped.
    [[nodiscard]] Connection listen(std::function<void()> f) { return onClick.connect(std::move(f)); }

private:
    std::vector<Connection> kept_;
};

class Toggle : public Copyable<Toggle> {
public:
    WidgetKind widgetKind() const override { return WidgetKind::Toggle; }
    bool isOn = false;
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;
    bool set(bool on);  // as a player: active and interactable only
    std::unique_ptr<Component> clone() const override;
};

class InputField : public Copyable<InputField> {
public:
    WidgetKind widgetKind() const override { return WidgetKind::InputField; }
    enum class Content { Standard, Integer };
    std::string text;
    std::string placeholder;
    Content content = Content::Standard;
    int characterLimit = 0;  // 0 = none
    bool interactable = true;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    // The player types text and confirms; text that breaks the field's rules is refused unchanged.
    bool submit(const std::string& typed);
    std::unique_ptr<Component> clone() const override;
};

// Booleans and triggers of an animation state machine; the client plays what they select.
class Animator : public Copyable<Animator> {
public:
    void setBool(const std::string& name, bool v) { bools_[name] = v; }
    bool getBool(const std::string& name) const;
    void setTrigger(const std::string& name);
    bool consumeTrigger(const std::string& name);  // the renderer takes a fired trigger once
    int triggerCount(const std::string& name) const;
    double lastTriggerTime(const std::string& name) const;  // real time; -1 when never fired

private:
    std::map<std::string, bool> bools_;
    std::set<std::string> pending_;
    std::map<std::string, int> counts_;
    std::map<std::string, double> lastTime_;
};

// The skeletal animation player of an enemy model: named clips with lengths from content.
class EnemyAnimation : public Copyable<EnemyAnimation> {
public:
    struct Clip {
        double length = 1.0;
        bool loop = true;  // the clip's own repeat setting, used when played looped
    };
    std::map<std::string, Clip> clips;
    std::string model;  // the art recipe of the model

    // Plays a clip from its start; looped uses the clip's repeat setting, once plays it one time.
    void play(const std::string& clip, bool looped);
    const std::string& lastClip() const { return current_; }
    bool isCompleted() const;  // the clip has reached its end at least once
    double clipTime() const { return time_; }
    bool looping() const { return looping_; }
    int playCount() const { return plays_; }
    void onFrame() override;

private:
    std::string current_;
    double time_ = 0;
    bool looping_ = false;
    int plays_ = 0;
};

class AudioSource : public Copyable<AudioSource> {
public:
    std::string clip;
    std::string group = "Effects";  // the mixer group
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    void play() { ++playRequests; }
    void stop() { playRequests = 0; }  // requests not yet played are dropped
    int playRequests = 0;              // the client plays one sound per request and counts them off
};

// A vertical list whose children are laid out one below the other and scrolled by the client.
class ScrollView : public Copyable<ScrollView> {
public:
    WidgetKind widgetKind() const override { return WidgetKind::ScrollView; }
    float spacing = 8;
    float scroll = 0;  // reference units scrolled from the top
};

// Small helpers for components whose references may be unset in a layout.
inline void setShown(SceneObject* o, bool shown) {
    if (o) o->setActive(shown);
}
inline void setText(Label* l, std::string text) {
    if (l) l->text = std::move(text);
}

}  // namespace tenfold
