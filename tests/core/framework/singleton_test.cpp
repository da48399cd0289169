#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "core/framework/singleton.h"

namespace {

int g_made = 0;

class CounterService : public game::Singleton<CounterService> {
public:
    int value = 0;

private:
    friend class game::Singleton<CounterService>;
    CounterService() { ++g_made; }  // private: only Instance() makes one
};

class OtherService : public game::Singleton<OtherService> {
    friend class game::Singleton<OtherService>;
    OtherService() = default;
};

TEST(Singleton, CreatesOneInstanceLazilyAndResetGivesAFreshOne) {
    CounterService::ResetForTests();
    g_made = 0;
    EXPECT_FALSE(CounterService::HasInstance());
    CounterService::Instance().value = 5;
    EXPECT_EQ(&CounterService::Instance(), &CounterService::Instance());
    EXPECT_EQ(CounterService::Instance().value, 5);
    EXPECT_EQ(g_made, 1);
    EXPECT_NE(static_cast<void*>(&CounterService::Instance()), static_cast<void*>(&OtherService::Instance()));

    CounterService::ResetForTests();
    EXPECT_FALSE(CounterService::HasInstance());
    EXPECT_EQ(CounterService::Instance().value, 0);
    EXPECT_EQ(g_made, 2);
    CounterService::ResetForTests();
}

TEST(Singleton, ConcurrentFirstUseMakesOnlyOne) {
    CounterService::ResetForTests();
    g_made = 0;
    std::vector<std::thread> threads;
    std::vector<CounterService*> seen(8, nullptr);
    for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &CounterService::Instance(); });
    for (std::thread& t : threads) t.join();
    for (CounterService* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(g_made, 1);
    CounterService::ResetForTests();
}

}  // namespace
