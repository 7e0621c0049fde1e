// The character catalogue and the coin table.
#include "combat/attack_coin.h"
#include "combat/character_manager.h"
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <set>

using namespace flail;

// Checks the catalogue of eight characters, ids 0 to 7, through lookup by id, the full list and
// random picks, then the coins paid for a tag and for a combo count. Expected ids, costs and
// totals are written out here, so a change to either table has to be matched in these tests.
TEST(CharacterCatalogue, LookupsFallBackToTheFirstCharacter) {
    EXPECT_EQ(CharacterManager::findCharacterById(7).cost, 1200);
    // Id 8 is the first past the end; like -1, it gives character 0 rather than failing.
    EXPECT_EQ(CharacterManager::findCharacterById(8).id, 0);
    EXPECT_EQ(CharacterManager::findCharacterById(-1).id, 0);
    const int costs[] = {0, 200, 300, 500, 700, 1000, 1000, 1200};
    for (int i = 0; i < 8; ++i) {
        const Character& c = CharacterManager::findCharacterById(i);
        EXPECT_EQ(c.id, i);
        EXPECT_EQ(c.cost, costs[i]);
        EXPECT_FALSE(c.name.empty() || c.prefab.empty() || c.image.empty() || c.head.empty());
    }
}

TEST(CharacterCatalogue, TheReturnedListIsTheCallersOwn) {
    auto all = CharacterManager::getAllCharacter();
    ASSERT_EQ(all.size(), 8u);
    // Removes id 0 from the local list only; later calls must still return eight entries with id 0
    // in front.
    all.erase(all.begin());
    EXPECT_EQ(CharacterManager::getAllCharacter().size(), 8u);
    EXPECT_EQ(CharacterManager::getAllCharacter().front()->id, 0);
}

TEST(CharacterCatalogue, RandomPicksReachEveryCharacter) {
    // A fixed seed keeps the 400 draws repeatable; even picking would give each character about
    // 50.
    Random::seed(9);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i)
        seen.insert(CharacterManager::getRandomCharacter().id);
    EXPECT_EQ(seen.size(), 8u);
}

TEST(AttackCoinTable, PaysByStruckTagAndCombo) {
    EXPECT_EQ(AttackCoin::getCoinsByTag("head"), 2);
    EXPECT_EQ(AttackCoin::getCoinsByTag("body"), 1);
    EXPECT_EQ(AttackCoin::getCoinsByTag("bodyAttack"), 1);
    EXPECT_EQ(AttackCoin::getCoinsByTag("weaponBody"), 0);
    EXPECT_EQ(AttackCoin::getCoinsByTag(""), 0);
    // For both counts tried, the coins equal the combo count.
    EXPECT_EQ(AttackCoin::getComboCoins(2), 2);
    EXPECT_EQ(AttackCoin::getComboCoins(5), 5);
}
