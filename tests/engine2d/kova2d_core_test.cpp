// Construction, capacities, reset and the table-full rule.
#include "engine_construction.h"
#include "kova2d_fixture.h"

namespace {

using Core2d = Kova2dTest;

// Runs the shared construction tests on the two-dimensional engine, through a struct that gives
// them its type, name and bounds, then checks that reset empties the tables and restores the
// bounds but keeps the capacities.
struct Kova2dClass
{
    using Engine = t_kova2d;
    static constexpr const char *name = "kova2d";
    static std::vector<t_float> lowBounds(const t_kova2d &k) { return {k.minX, k.minY}; }
    static std::vector<t_float> highBounds(const t_kova2d &k) { return {k.maxX, k.maxY}; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Kova2d, EngineConstruction, Kova2dClass, EngineClassName);

TEST_F(Core2d, ResetRestoresAllFourBoundsAndKeepsCapacities)
{
    make("3 7");
    k->minX = -3;
    k->maxX = 4;
    k->minY = -5;
    k->maxY = 6;
    // The fields are written directly: reset must clear the count and grabActive but leave
    // grabIndex at 7.
    k->nbMass = 2;
    k->grabIndex = 7;
    k->grabActive = 1;
    send("reset");
    EXPECT_EQ(k->nbMass, 0);
    EXPECT_EQ(k->nbLink, 0);
    EXPECT_EQ(k->minX, -1000000.f);
    EXPECT_EQ(k->maxX, 1000000.f);
    EXPECT_EQ(k->minY, -1000000.f);
    EXPECT_EQ(k->maxY, 1000000.f);
    EXPECT_EQ(k->grabActive, 0);
    EXPECT_EQ(k->grabIndex, 7);
    EXPECT_EQ(k->maxMass, 3);
    EXPECT_EQ(k->maxLink, 7);
    EXPECT_TRUE(out->messages.empty());
}

}  // namespace
