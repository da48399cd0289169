#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/pooled_scene_item.h"
#include "core/framework/recycle_pool.h"
#include "core/framework/template_pool.h"
#include "core/framework/template_pool_service.h"
#include "core/framework/transform_util.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::GameObject;
using engine::Handle;

// A pickup that parks itself when it goes back into its pool, as pooled items do.
class Pickup final : public engine::ComponentBase<Pickup>, public game::IPooledTemplateItem {
public:
    int value = 1;
    int recycles = 0;
    bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    void OnRecycle() override {
        ++recycles;
        game::TransformUtil::SetParked(GetGameObject(), false);
    }

private:
    bool recycled_ = false;
};

class Coin final : public engine::ComponentBase<Coin>, public game::IPooledTemplateItem {
public:
    bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    void OnRecycle() override {}

private:
    bool recycled_ = false;
};

// A stand-in for the bundle manager: hands over a hand-built template now or when told.
class FakeTemplates {
public:
    explicit FakeTemplates(bool immediate) : immediate_(immediate) {
        GameObject& t = GameObject::Create("PickupTemplate");
        t.AddComponent<Pickup>().value = 7;
        template_ = &t;
    }
    game::TemplateLoadFn Loader() {
        return [this](const std::string& path, Handle<engine::Object>, game::TemplateLoaded done) {
            paths.push_back(path);
            if (immediate_) {
                done(template_.Get());
            } else {
                pending_ = std::move(done);
            }
        };
    }
    void Finish() {
        if (pending_) pending_(template_.Get());
    }
    std::vector<std::string> paths;

private:
    bool immediate_;
    Handle<GameObject> template_;
    game::TemplateLoaded pending_;
};

class TemplatePoolTest : public ::testing::Test {
protected:
    engine::World world;
    GameObject& parent = GameObject::Create("Pool");
};

TEST_F(TemplatePoolTest, LoadsItsTemplateByDottedPathAndCopiesItUnderTheParent) {
    FakeTemplates templates(true);
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform(), templates.Loader());
    EXPECT_EQ(templates.paths, std::vector<std::string>{"Assets.Pro_ca_ject.Prefabs.Pickup.prefab"});
    ASSERT_TRUE(pool.IsLoaded());
    Handle<Pickup> item = pool.Allocate();
    ASSERT_NE(item.Get(), nullptr);
    EXPECT_EQ(item->value, 7);
    EXPECT_EQ(item->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_FALSE(item->IsRecycled());
}

TEST_F(TemplatePoolTest, ReusesARecycledItemAndRefusesADoubleRecycle) {
    FakeTemplates templates(true);
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform(), templates.Loader());
    Handle<Pickup> a = pool.Allocate();
    EXPECT_TRUE(pool.Recycle(a));
    EXPECT_FALSE(pool.Recycle(a));  // taken back once: it must never be handed out twice
    EXPECT_EQ(a->recycles, 1);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(game::TransformUtil::IsParked(a->GetGameObject()));  // its own hook hid it
    EXPECT_TRUE(a->GetGameObject().ActiveSelf());                    // the pool never deactivates

    Handle<Pickup> again = pool.Allocate();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->IsRecycled());
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(pool.Recycle(again));  // allocated again, so it may be recycled again
    EXPECT_FALSE(pool.Recycle(Handle<Pickup>()));
}

TEST_F(TemplatePoolTest, CreateBeforeTheTemplateLoadedReturnsNoneAndLogs) {
    FakeTemplates templates(false);
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform(), templates.Loader());
    engine::LogCapture log;
    EXPECT_EQ(pool.Allocate().Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warn, "template 'Pickup' is not loaded; nothing created"));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    templates.Finish();
    EXPECT_NE(pool.Allocate().Get(), nullptr);
}

TEST_F(TemplatePoolTest, FactoryGoneBeforeItsTemplateArrivesIsSafe) {
    FakeTemplates templates(false);
    { game::TemplateFactory<Pickup> factory("Pickup", &parent.GetTransform(), templates.Loader()); }
    templates.Finish();  // the completion must notice the factory is gone
}

TEST_F(TemplatePoolTest, WithoutAnInstalledLoaderNothingLoadsAndItIsLogged) {
    engine::LogCapture log;
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform());
    EXPECT_FALSE(pool.IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template loader installed"));
    EXPECT_EQ(pool.Allocate().Get(), nullptr);
}

TEST_F(TemplatePoolTest, WorldTemplateSourceIsUsedWhenNoLoaderIsGiven) {
    FakeTemplates templates(true);
    game::TemplateSource::Current().Install(templates.Loader());
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform());
    EXPECT_NE(pool.Allocate().Get(), nullptr);
}

TEST_F(TemplatePoolTest, TemplateWithoutThePoolsComponentIsLoggedAndCreatesNothing) {
    GameObject& bare = GameObject::Create("Bare");
    Handle<GameObject> bareHandle(&bare);
    engine::LogCapture log;
    game::TemplatePool<Pickup> pool("Bare", &parent.GetTransform(),
                                    [&](const std::string&, Handle<engine::Object>,
                                        game::TemplateLoaded done) { done(bareHandle.Get()); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no component of the pool's type"));
    EXPECT_EQ(pool.Allocate().Get(), nullptr);
}

TEST_F(TemplatePoolTest, MaximumCapsTheItemsEverMadeAndFreeItemsStillCirculate) {
    FakeTemplates templates(true);
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform(), 2, templates.Loader());
    Handle<Pickup> a = pool.Allocate();
    Handle<Pickup> b = pool.Allocate();
    EXPECT_NE(b.Get(), nullptr);
    EXPECT_EQ(pool.Allocate().Get(), nullptr);
    EXPECT_EQ(pool.CreatedCount(), 2);
    pool.Recycle(a);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST_F(TemplatePoolTest, FreeItemDestroyedMeanwhileIsSkipped) {
    FakeTemplates templates(true);
    game::TemplatePool<Pickup> pool("Pickup", &parent.GetTransform(), templates.Loader());
    Handle<Pickup> a = pool.Allocate();
    pool.Recycle(a);
    engine::DestroyImmediate(&a->GetGameObject());
    Handle<Pickup> fresh = pool.Allocate();
    ASSERT_NE(fresh.Get(), nullptr);
    EXPECT_FALSE(fresh == a);
}

TEST_F(TemplatePoolTest, ServiceKeepsTheFirstPoolPerTypeAndRefusesUnknownTypes) {
    game::TemplatePoolService::ResetForTests();
    auto& service = game::TemplatePoolService::Instance();
    FakeTemplates templates(true);
    auto first =
        std::make_unique<game::TemplatePool<Pickup>>("Pickup", &parent.GetTransform(), templates.Loader());
    game::TemplatePool<Pickup>* kept = first.get();
    EXPECT_TRUE(service.RegisterPool(std::move(first)));
    EXPECT_FALSE(service.RegisterPool(
        std::make_unique<game::TemplatePool<Pickup>>("Other", &parent.GetTransform(), templates.Loader())));
    EXPECT_EQ(service.GetPool<Pickup>(), kept);

    Handle<Pickup> item = service.Take<Pickup>();
    ASSERT_NE(item.Get(), nullptr);
    EXPECT_TRUE(service.Return(item));
    EXPECT_FALSE(service.Return(item));

    engine::LogCapture log;
    EXPECT_EQ(service.GetPool<Coin>(), nullptr);
    EXPECT_EQ(service.Take<Coin>().Get(), nullptr);
    EXPECT_FALSE(service.Return(Handle<Coin>()));
    EXPECT_EQ(log.Count("no template pool for"), 2);
    game::TemplatePoolService::ResetForTests();
}

class FlyingCoin final : public engine::ComponentBase<FlyingCoin, game::PooledSceneItem> {};

TEST_F(TemplatePoolTest, PooledSceneItemCachesItsOwnTransformAndCleanDeactivates) {
    GameObject& original = GameObject::Create("Coin");
    FlyingCoin& coin = original.AddComponent<FlyingCoin>();
    EXPECT_EQ(coin.CachedTransform(), &original.GetTransform());
    GameObject& copy = engine::Instantiate(original, &parent.GetTransform());
    FlyingCoin* copied = copy.GetComponent<FlyingCoin>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->CachedTransform(), &copy.GetTransform());  // never the original's
    copied->Clean();
    EXPECT_FALSE(copy.ActiveSelf());
}

// A flying pickup as it is built in play: a pooled scene item that parks itself on recycle.
class FlyingGem final : public engine::ComponentBase<FlyingGem, game::PooledSceneItem>,
                        public game::IPooledTemplateItem {
public:
    bool IsRecycled() const override { return recycled_; }
    void SetRecycled(bool recycled) override { recycled_ = recycled; }
    void OnRecycle() override { game::TransformUtil::SetParked(GetGameObject(), false); }

private:
    bool recycled_ = false;
};

TEST_F(TemplatePoolTest, ItemsOfAnInactiveTemplateComeOutActiveAndCreated) {
    // The bundle loader keeps each template as an inactive copy so it never runs in the scene.
    GameObject& tpl = GameObject::Create("GemTemplate");
    tpl.AddComponent<FlyingGem>();
    tpl.SetActive(false);
    Handle<GameObject> tplHandle(&tpl);
    game::TemplatePool<FlyingGem> pool("Gem", &parent.GetTransform(),
                                       [&](const std::string&, Handle<engine::Object>,
                                           game::TemplateLoaded done) { done(tplHandle.Get()); });
    Handle<FlyingGem> gem = pool.Allocate();
    ASSERT_NE(gem.Get(), nullptr);
    EXPECT_TRUE(gem->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gem->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(gem->CachedTransform(), &gem->GetTransform());  // its creation hook ran on the copy
    EXPECT_FALSE(tpl.ActiveSelf());                           // the template itself stays put
    EXPECT_TRUE(pool.Recycle(gem));
    EXPECT_TRUE(gem->GetGameObject().ActiveSelf());  // recycling parks, never deactivates
    EXPECT_TRUE(game::TransformUtil::IsParked(gem->GetGameObject()));
}

// A plain pool: what "taking back" means is the subclass's choice.
struct Bullet {
    int shots = 0;
};
class BulletFactory final : public game::IObjectFactory<std::unique_ptr<Bullet>> {
public:
    int made = 0;
    std::unique_ptr<Bullet> Create() override {
        ++made;
        return std::make_unique<Bullet>();
    }
};
class BulletPool final : public game::RecyclePool<std::unique_ptr<Bullet>> {
public:
    using RecyclePool::RecyclePool;
    bool Recycle(std::unique_ptr<Bullet> item) override {
        if (item == nullptr) return false;
        PushFree(std::move(item));
        return true;
    }
};

TEST(RecyclePool, PopsTheLastRecycledItemBeforeMakingNewOnes) {
    auto factory = std::make_unique<BulletFactory>();
    BulletFactory* f = factory.get();
    BulletPool pool(std::move(factory));
    EXPECT_EQ(pool.MaxCount(), -1);
    std::unique_ptr<Bullet> a = pool.Allocate();
    Bullet* raw = a.get();
    EXPECT_TRUE(pool.Recycle(std::move(a)));
    EXPECT_FALSE(pool.Recycle(nullptr));
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Allocate().get(), raw);
    EXPECT_EQ(f->made, 1);
}

}  // namespace
