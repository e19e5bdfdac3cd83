#pragma once
// Commands of a window: caption, hint, icon, shortcut, enabled and visible
// state, an execute handler and an update handler that refreshes the state.
// Buttons and menu items bound to an action follow it through its observers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korv::ui {

class ActionList;
class ActionGuard;

class Action {
public:
    using Handler = std::function<void(Action&)>;
    using Observer = std::function<void(const Action&)>;

    explicit Action(std::string name) : name_(std::move(name)) {}
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    const std::string& hint() const { return hint_; }
    int image_index() const { return image_index_; }
    // Accelerator in GTK's text form ("<Control>s", "F1"); empty for none.
    const std::string& shortcut() const { return shortcut_; }
    bool enabled() const { return enabled_; }
    bool visible() const { return visible_; }
    ActionList* list() const { return list_; }

    void SetCaption(const std::string& s);
    void SetHint(const std::string& s);
    void SetImageIndex(int i);
    void SetShortcut(const std::string& s);
    void SetEnabled(bool b);
    void SetVisible(bool b);

    void OnExecute(Handler h) { execute_ = std::move(h); }
    void OnUpdate(Handler h) { update_ = std::move(h); }

    // Runs the update handler, then the execute handler when the action is
    // still enabled and visible. Returns whether it ran. Inside the guard of
    // its list, when the list has one.
    bool Execute();
    // Runs the update handler only.
    void Update();

    // Observers are told of every change of a shown property. The returned
    // token removes the observer when it goes away, so a bound widget that
    // dies first never gets called.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept;
        Subscription& operator=(Subscription&&) noexcept;
        ~Subscription();
        void Reset();

    private:
        friend class Action;
        Subscription(Action* a, int id) : action_(a), id_(id) {}
        Action* action_ = nullptr;
        int id_ = 0;
    };
    [[nodiscard]] Subscription Observe(Observer o);

private:
    friend class ActionList;
    // Sets a shown property; observers hear only of a real change.
    template <class T>
    void Assign(T& field, const T& value);
    void Changed();

    std::string name_;
    std::string caption_;
    std::string hint_;
    std::string shortcut_;
    int image_index_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
    ActionList* list_ = nullptr;
    Handler execute_;
    Handler update_;
    struct Entry {
        int id;
        Observer fn;
    };
    std::vector<Entry> observers_;
    int next_id_ = 1;
};

// The actions of one window, in creation order. The list's images name the
// picture size its icon indices refer to (16 or 24 pixels).
class ActionList {
public:
    Action& Add(const std::string& name);
    Action* Find(const std::string& name) const;  // case-insensitive
    const std::vector<std::unique_ptr<Action>>& actions() const { return actions_; }
    // Every update handler, in one pass inside the list's guard (a failing
    // pass is shown once, not on every tick).
    void UpdateAll();
    int image_size() const { return image_size_; }
    void SetImageSize(int s) { image_size_ = s; }

    // The guard of the window whose actions these are; null: exceptions
    // pass to the caller.
    ActionGuard* guard() const { return guard_; }
    void SetGuard(ActionGuard* g) { guard_ = g; }

private:
    std::vector<std::unique_ptr<Action>> actions_;
    int image_size_ = 0;  // 0: no images assigned
    ActionGuard* guard_ = nullptr;
};

}  // namespace korv::ui
