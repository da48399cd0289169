// core/framework/singleton.h: one lazily created instance per service type, for the whole process.
//   class WalletService : public Singleton<WalletService> {
//       friend class Singleton<WalletService>;
//       WalletService() = default;  // private: only Instance() makes one
//   };
#pragma once

#include <atomic>
#include <mutex>

namespace game {

template <class T>
class Singleton {
public:
    // The instance, created through T's constructor (private ones too, via the friend) on first use.
    static T& Instance() {
        if (T* existing = Slot().load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(Lock());
        if (T* existing = Slot().load(std::memory_order_relaxed)) return *existing;
        T* made = new T();  // never deleted: services outlive every caller, exit included
        Slot().store(made, std::memory_order_release);
        return *made;
    }
    [[nodiscard]] static bool HasInstance() { return Slot().load(std::memory_order_acquire) != nullptr; }

    // Tests only: destroys the instance, so the next Instance() starts from a fresh one.
    static void ResetForTests() {
        T* old = nullptr;
        {
            std::lock_guard lock(Lock());
            old = Slot().exchange(nullptr, std::memory_order_acq_rel);
        }
        delete old;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::atomic<T*>& Slot() {
        static std::atomic<T*> slot{nullptr};
        return slot;
    }
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};

}  // namespace game
