/*
 * Keeps a table of command factories, one slot for each name in AppNotification::kCommandOrder,
 * and turns it into registered commands when the game's facade is built. Modules fill slots
 * through BindCommand; Create then builds the facade, whose InitializeController registers the
 * filled slots in table order. A binding made after that goes both into the table and straight to
 * the living facade. The table is shared by the whole process and is read and written under its
 * own lock.
 */
#include "core/app/app_facade.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/log.h"

namespace game {

namespace {

constexpr std::size_t kCommandCount = AppNotification::kCommandOrder.size();

// A null slot means that the name has no command; the empty braces start them all that way.
struct Bindings {
    std::mutex lock;
    std::array<CommandFactory, kCommandCount> factories{};
};

Bindings& GetBindings() {
    static auto* bindings = new Bindings();  // never destroyed, like the facade that reads it
    return *bindings;
}

// Gives the name's slot in the table, or -1 for a name that is not in it; the match is exact.
int IndexOf(std::string_view name) {
    const auto& order = AppNotification::kCommandOrder;
    auto it = std::find(order.begin(), order.end(), name);
    return it != order.end() ? static_cast<int>(it - order.begin()) : -1;
}

}  // namespace

Facade& AppFacade::Create() {
    Facade& facade = InstanceOrCreate(
        []() -> std::shared_ptr<Facade> { return std::shared_ptr<Facade>(new AppFacade()); });
    // InstanceOrCreate hands back a facade that already exists, whatever its class, so the cast is
    // what tells the two cases apart.
    if (dynamic_cast<AppFacade*>(&facade) == nullptr) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Error("app: a plain facade was created before the game's; its commands are missing");
        }
    }
    return facade;
}

bool AppFacade::BindCommand(std::string_view name, CommandFactory factory) {
    const int index = IndexOf(name);
    if (index < 0) {
        engine::Log::Warn("app: '{}' is not in the command table; binding refused", name);
        return false;
    }
    if (factory == nullptr) {
        engine::Log::Warn("app: null command bound to '{}'; refused", name);
        return false;
    }
    {
        // The inner scope drops the lock before the facade is touched. InitializeController takes
        // this lock while the facade is being built, so holding it here as well could leave two
        // threads waiting for each other.
        Bindings& b = GetBindings();
        std::lock_guard lock(b.lock);
        b.factories[static_cast<std::size_t>(index)] = factory;
    }
    if (HasInstance()) {
        engine::Log::Warn("app: command for '{}' bound after the facade was built; registered now", name);
        Instance().RegisterCommand(std::string(name), factory);
    }
    return true;
}

bool AppFacade::IsBound(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    Bindings& b = GetBindings();
    std::lock_guard lock(b.lock);
    return b.factories[static_cast<std::size_t>(index)] != nullptr;
}

void AppFacade::ResetForTests() {
    Facade::ResetForTests();
    Bindings& b = GetBindings();
    std::lock_guard lock(b.lock);
    b.factories.fill(nullptr);
}

void AppFacade::InitializeController() {
    Facade::InitializeController();
    // Works on a copy, so the lock is free again before RegisterCommand runs.
    std::array<CommandFactory, kCommandCount> factories{};
    {
        Bindings& b = GetBindings();
        std::lock_guard lock(b.lock);
        factories = b.factories;
    }
    int unbound = 0;
    for (std::size_t i = 0; i < kCommandCount; ++i) {
        if (factories[i] == nullptr) {
            ++unbound;
            continue;
        }
        // Slot i belongs to name i, so walking the indices gives the table's order whatever order
        // the bindings came in.
        RegisterCommand(std::string(AppNotification::kCommandOrder[i]), factories[i]);
    }
    if (unbound > 0)
        engine::Log::Debug("app: {} of {} command names have no command yet", unbound, kCommandCount);
}

}  // namespace game
