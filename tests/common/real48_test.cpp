/*
 * Checks how a long double is rounded into a six-byte real with a 40-bit significand and read
 * back: bytes, rounding, both ends of the range, and a trip through text. Many expected values are
 * built from powers of two, which long double holds exactly, so plain equality works. Inputs such
 * as 1 + 2^-40 + 2^-60 need 61 significant bits, more than a double has.
 */
#include "common/real48.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "common/number_reading.h"
#include "common/number_text.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

TEST(Real48, TheDefaultToleranceIsTheNearestValueTo5EMinus7) {
    const Real48 t(5E-7L);
    EXPECT_EQ(SciText(t.Value(), 23), " 4.99999999999633E-0007");
    // nearest: the neighbours one unit of the 40-bit significand away are farther
    int e = 0;
    std::frexp(t.Value(), &e);
    // frexp puts the fraction in [0.5, 1), so the last of 40 bits is worth 2^(e - 40); here e is
    // -20 and the unit 2^-60.
    const long double ulp = std::ldexp(1.0L, e - 40);
    EXPECT_LE(std::fabs(t.Value() - 5E-7L), ulp / 2);
}

TEST(Real48, ByteLayoutExponentFirstBias129SignInTheLastByte) {
    EXPECT_EQ(Real48(0).Bytes(), (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(1).Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(-1).Bytes(), (Bytes{0x81, 0, 0, 0, 0, 0x80}));
    EXPECT_EQ(Real48(0.5L).Bytes(), (Bytes{0x80, 0, 0, 0, 0, 0}));
    // 3 is 1.5 * 2^1: exponent byte 129 + 1 = 0x82, and the fraction's top bit is 0x40, just under
    // the sign bit.
    EXPECT_EQ(Real48(3).Bytes(), (Bytes{0x82, 0, 0, 0, 0, 0x40}));
    EXPECT_EQ(Real48(1 + 0x1p-39L).Bytes(), (Bytes{0x81, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(0x1p-128L).Bytes(), (Bytes{0x01, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Real48(0x1p126L * (2 - 0x1p-39L)).Bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(Real48, RoundsToNearestWithTiesToEven) {
    EXPECT_EQ(Real48(1 + 0x1p-40L).Value(), 1.0L);              // tie: down to even
    EXPECT_EQ(Real48(1 + 3 * 0x1p-40L).Value(), 1 + 0x1p-38L);  // tie: up to even
    // The step above 1 is 2^-39; the extra 2^-60 lifts the value past the midpoint, so it must
    // still count when rounding.
    EXPECT_EQ(Real48(1 + 0x1p-40L + 0x1p-60L).Value(), 1 + 0x1p-39L);
    EXPECT_EQ(Real48(2 - 0x1p-41L).Value(), 2.0L);  // rounds into the next binade
    EXPECT_EQ(Real48(-(1 + 0x1p-40L + 0x1p-60L)).Value(), -(1 + 0x1p-39L));
}

TEST(Real48, BelowTwoToTheMinus128BecomesZero) {
    EXPECT_EQ(Real48(0x1p-128L).Value(), 0x1p-128L);
    EXPECT_EQ(Real48(0x1p-129L).Value(), 0);
    EXPECT_EQ(Real48(-0x1p-130L).Value(), 0);
    // Rounding comes before the range test; the other way round this would be 0.
    EXPECT_EQ(Real48(0x1p-128L * (1 - 0x1p-42L)).Value(), 0x1p-128L);  // rounds up into range
    EXPECT_EQ(Real48(std::numeric_limits<long double>::denorm_min()).Value(), 0);
}

TEST(Real48, FitsOnlyBelowTwoToThe127) {
    const long double largest = 0x1p126L * (2 - 0x1p-39L);
    EXPECT_TRUE(Real48::Fits(largest));
    EXPECT_TRUE(Real48::Fits(-largest));
    EXPECT_TRUE(Real48::Fits(0));
    EXPECT_TRUE(Real48::Fits(1e-50L));  // underflows to 0, which is held
    EXPECT_FALSE(Real48::Fits(0x1p127L));
    EXPECT_FALSE(Real48::Fits(0x1p126L * (2 - 0x1p-41L)));  // rounds up to 2^127
    EXPECT_FALSE(Real48::Fits(1e39L));
    EXPECT_FALSE(Real48::Fits(std::numeric_limits<long double>::infinity()));
    EXPECT_FALSE(Real48::Fits(std::nanl("")));
    EXPECT_EQ(Real48(1e39L).Value(), largest);  // saturates rather than wrap
}

TEST(Real48, FifteenDigitsCarryAValueThroughTextAndBack) {
    for (long double v : {1e-9L, 5E-7L, 1e-4L, 0.3L, 123.456L, 1.7e38L, 3e-39L}) {
        const Real48 r(v);
        // SciText starts a positive number with a blank, which ValReal skips. The text need not be
        // exact, as rounding to 40 bits restores the value.
        const auto back = ValReal(SciText(r.Value(), 23));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Real48(*back), r) << SciText(r.Value(), 23);
    }
}

}  // namespace
