#pragma once

#include <functional>
#include <map>
#include <memory>

namespace mivaro {

// Tells the views of a rules object that its state changed, so they show it again. A view
// keeps the Subscription for as long as it wants to hear; either side may go first.
class ChangeNotifier {
    using Listeners = std::map<int, std::function<void()>>;

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<Listeners> listeners, int id)
            : listeners_(std::move(listeners)), id_(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                cancel();
                listeners_ = std::move(other.listeners_);
                id_ = other.id_;
                other.listeners_.reset();
            }
            return *this;
        }
        ~Subscription() { cancel(); }

    private:
        void cancel() {
            if (const std::shared_ptr<Listeners> listeners = listeners_.lock())
                listeners->erase(id_);
            listeners_.reset();
        }

        std::weak_ptr<Listeners> listeners_;
        int id_ = 0;
    };

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) {
        const int id = nextId_++;
        listeners_->emplace(id, std::move(listener));
        return Subscription(listeners_, id);
    }

    void notify() const {
        // A listener may subscribe or cancel while it runs: call a copy.
        const Listeners current = *listeners_;
        for (const auto& [id, listener] : current)
            listener();
    }

private:
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
    int nextId_ = 1;
};

} // namespace mivaro
