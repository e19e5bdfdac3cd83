/*
 * Keeps the state of window commands, runs their handlers and tells observers about changes.
 * Setters go through Assign, which calls Changed only for a new value; Execute refreshes the state
 * first and then decides whether to run. Both Execute and UpdateAll work inside the list's guard
 * if it has one.
 */
#include "app/ui/action.h"

#include <algorithm>

#include "app/ui/action_guard.h"
#include "base/text.h"

namespace korv::ui {

template <class T>
void Action::Assign(T& field, const T& value) {
    // Also ends the loop when an observer sets the same value again.
    if (field == value) return;
    field = value;
    Changed();
}

void Action::SetCaption(const std::string& s) { Assign(caption_, s); }
void Action::SetHint(const std::string& s) { Assign(hint_, s); }
void Action::SetImageIndex(int i) { Assign(image_index_, i); }
void Action::SetShortcut(const std::string& s) { Assign(shortcut_, s); }
void Action::SetEnabled(bool b) { Assign(enabled_, b); }
void Action::SetVisible(bool b) { Assign(visible_, b); }

bool Action::Execute() {
    bool ran = false;
    auto run = [&] {
        Update();
        if (!enabled_ || !visible_ || !execute_) return;
        // Set before the call, so a handler that throws inside the guard still counts as run.
        ran = true;
        execute_(*this);
    };
    if (list_ && list_->guard())
        list_->guard()->Run(run);
    else
        run();
    return ran;
}

void Action::Update() {
    if (update_) update_(*this);
}

void Action::Changed() {
    // Copy: an observer may subscribe or unsubscribe while being told.
    auto observers = observers_;
    for (auto& e : observers) {
        // An observer removed earlier in this round is still in the copy and must be skipped; one
        // added during the round hears only the next change.
        bool still_there = std::any_of(observers_.begin(), observers_.end(),
                                       [&](const Entry& x) { return x.id == e.id; });
        if (still_there) e.fn(*this);
    }
}

Action::Subscription Action::Observe(Observer o) {
    int id = next_id_++;
    observers_.push_back({id, std::move(o)});
    return Subscription(this, id);
}

Action::Subscription::Subscription(Subscription&& o) noexcept : action_(o.action_), id_(o.id_) {
    o.action_ = nullptr;
}
// Resets first, or the observer held so far would stay subscribed with no token to remove it.
Action::Subscription& Action::Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        Reset();
        action_ = o.action_;
        id_ = o.id_;
        o.action_ = nullptr;
    }
    return *this;
}
Action::Subscription::~Subscription() { Reset(); }
// Reaches into the action, so the action must outlive its tokens.
void Action::Subscription::Reset() {
    if (!action_) return;
    auto& v = action_->observers_;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.id == id_; }), v.end());
    action_ = nullptr;
}

// Actions are held by pointer, so the returned reference stays valid as the list grows. Names are
// not checked for duplicates; Find returns the earliest.
Action& ActionList::Add(const std::string& name) {
    actions_.push_back(std::make_unique<Action>(name));
    actions_.back()->list_ = this;
    return *actions_.back();
}

Action* ActionList::Find(const std::string& name) const {
    for (auto& a : actions_)
        if (base::SameTextIgnoreCase(a->name(), name)) return a.get();
    return nullptr;
}

void ActionList::UpdateAll() {
    auto pass = [&] {
        // Handlers must not add actions to this list, as that could invalidate the loop.
        for (auto& a : actions_) a->Update();
    };
    if (guard_)
        guard_->RunUpdate(pass);
    else
        pass();
}

}  // namespace korv::ui
