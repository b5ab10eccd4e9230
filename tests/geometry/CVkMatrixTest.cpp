/*
 * Checks the 4x4 transform by its effect on points and by the entries of its public array m.
 * Points are columns: the translation sits in the last column, and in a product the right-hand
 * factor reaches the point first. Matrices compare equal while their entries differ by at most
 * 1e-6, so checks that need more precision read single entries, coordinates or raw bytes.
 * Inversion, its refusal of singular matrices and the 128-byte record follow.
 */
#include "CVkMatrix.h"
#include "GeoTestSupport.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

TEST(CVkMatrix, ElementaryMatricesMapPoints)
{
    struct Case { const char* name; CVkMatrix m; CVkPunkt p; CVkPunkt expected; };
    CVkMatrix rz, rx, ry, scaling, translation;
    rz.SetRotationZ(kPi / 2);
    rx.SetRotationX(kPi / 2);
    ry.SetRotationY(kPi / 2);
    scaling.SetScaling(2.0, 0.0, -1.0); // a zero factor leaves its axis unscaled
    translation.SetTranslation(CVkPunkt(1, -2, 3));
    const Case cases[] = {
        {"identity", CVkMatrix(), {1, 2, 3}, {1, 2, 3}},
        {"z quarter turn: x toward y", rz, {1, 0, 0}, {0, 1, 0}},
        {"x quarter turn: y toward z", rx, {0, 1, 0}, {0, 0, 1}},
        {"y quarter turn: z toward x", ry, {0, 0, 1}, {1, 0, 0}},
        {"scaling", scaling, {1, 1, 1}, {2, 1, -1}},
        {"translation", translation, {1, 1, 1}, {2, -1, 4}},
    };
    for (const Case& c : cases) {
        const CVkPunkt image = c.m.Transform(c.p);
        // Exact: cos(pi/2) ~ 6e-17 is snapped to 0 and every other term is exact.
        EXPECT_EQ(image.x, c.expected.x) << c.name;
        EXPECT_EQ(image.y, c.expected.y) << c.name;
        EXPECT_EQ(image.z, c.expected.z) << c.name;
        EXPECT_EQ(image.GetTypeId(), 1);
    }
}

TEST(CVkMatrix, SnapsOnlyUpTo1e15)
{
    CVkMatrix m;
    // The matrix stays the identity, so the coordinates reach the snapping unchanged. Magnitudes
    // up to and including 1e-15 become 0 for both signs, while 1.1e-15 passes through.
    m.SetTranslation(0, 0, 0);
    EXPECT_EQ(m.Transform(CVkPunkt(1e-15, -1e-15, 1.1e-15)).x, 0.0);
    EXPECT_EQ(m.Transform(CVkPunkt(1e-15, -1e-15, 1.1e-15)).y, 0.0);
    EXPECT_EQ(m.Transform(CVkPunkt(1e-15, -1e-15, 1.1e-15)).z, 1.1e-15);
}

TEST(CVkMatrix, NewestFactorActsFirst)
{
    // Translate then Scale: the scaling acts first, (1,1,1) -> (2,2,2) -> (3,2,2).
    CVkMatrix m;
    m.Translate(1, 0, 0);
    m.Scale(2, 2, 2);
    EXPECT_EQ(m.Transform(CVkPunkt(1, 1, 1)), CVkPunkt(3, 2, 2));

    // Rotate(ax, 0, az) = Rx Rz: (1,0,0) -Rz(pi/2)-> (0,1,0) -Rx(pi/2)-> (0,0,1).
    CVkMatrix r;
    r.Rotate(kPi / 2, 0, kPi / 2);
    EXPECT_EQ(r.Transform(CVkPunkt(1, 0, 0)), CVkPunkt(0, 0, 1));
    CVkMatrix rx, rz;
    rx.SetRotationX(kPi / 2);
    rz.SetRotationZ(kPi / 2);
    EXPECT_EQ(r, rx.Multiply(rz));
    // The other order sends (1,0,0) through Rx first, which leaves it alone, and then to (0,1,0)
    // instead of (0,0,1).
    EXPECT_NE(r, rz.Multiply(rx));

    CVkMatrix unchanged;
    unchanged.Rotate(0, 0, 1e-7);
    // Read as a raw entry because a rotation by 1e-7 would put only about -1e-7 here, which the
    // tolerance of == would still accept as the identity.
    EXPECT_EQ(unchanged.m[0][1], 0.0) << "angles of 1e-6 or less are skipped";
}

TEST(CVkMatrix, EqualityToleranceIsInclusive)
{
    CVkMatrix a, b, c;
    b.m[2][3] = 1e-6;
    c.m[2][3] = 2e-6;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_TRUE(a != c);
}

TEST(CVkMatrix, InverseUndoesTheMatrix)
{
    // Frame with columns (0,1,0), (0,0,1), (1,0,0) and translation (5,2,3).
    CVkMatrix frame;
    frame.m[0][0] = 0; frame.m[0][1] = 0; frame.m[0][2] = 1; frame.m[0][3] = 5;
    frame.m[1][0] = 1; frame.m[1][1] = 0; frame.m[1][2] = 0; frame.m[1][3] = 2;
    frame.m[2][0] = 0; frame.m[2][1] = 1; frame.m[2][2] = 0; frame.m[2][3] = 3;
    CVkMatrix general;
    general.Rotate(0.3, -1.1, 2.0);
    // The uneven scaling gives a determinant of 2 * 0.5 * 3 = 3 and columns that are not of unit
    // length, so a mere transpose would fail as the inverse here, though it would do for the
    // rotation part of frame.
    general.Scale(2.0, 0.5, 3.0);
    general.Translate(-4, 1, 7);

    for (const CVkMatrix& m : {frame, general}) {
        CVkMatrix inverse;
        ASSERT_EQ(m.Invert(inverse), 1);
        EXPECT_EQ(m.Multiply(inverse), CVkMatrix());
        EXPECT_EQ(inverse.Multiply(m), CVkMatrix());
    }
    CVkMatrix inverse;
    frame.Invert(inverse);
    EXPECT_EQ(inverse.Transform(CVkPunkt(5, 2, 3)), CVkPunkt(0, 0, 0));

    CVkMatrix zero;
    for (auto& row : zero.m)
        for (double& entry : row)
            entry = 0.0;
    EXPECT_EQ(zero.Invert(inverse), 0);
    CVkMatrix flat; // two equal rows
    // Row 1 becomes (1,0,0,0) like row 0 of the identity, so the matrix is singular without
    // containing a zero row.
    flat.m[1][0] = 1; flat.m[1][1] = 0;
    EXPECT_EQ(flat.Invert(inverse), 0);
}

TEST(CVkMatrix, FileRecordIsRowByRowAndBitIdentical)
{
    CVkMatrix m;
    // Each entry is different, so exchanged rows and columns would show: m[2][3] holds 23.1 and
    // m[3][2] holds 32.1.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = r * 10 + c + 0.1;
    CBinaryWriter writer;
    m.WriteToFile(writer);
    ASSERT_EQ(writer.Bytes().size(), 128u);
    // m[r][c] sits at offset 32 r + 8 c.
    const std::vector<std::uint8_t> m23(writer.Bytes().begin() + 32 * 2 + 8 * 3, writer.Bytes().begin() + 32 * 2 + 8 * 4);
    EXPECT_EQ(m23, DoubleBytes({23.1}));

    CVkMatrix back;
    CBinaryReader reader(writer.Bytes());
    EXPECT_TRUE(back.ReadFromFile(reader));
    EXPECT_EQ(std::memcmp(back.m, m.m, sizeof m.m), 0);

    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(m.WriteToStream(stream));
    EXPECT_EQ(std::ftell(stream), 128);
    // C requires a repositioning between writing and reading the same stream, and the read has to
    // start at byte 0.
    std::rewind(stream);
    CVkMatrix fromStream;
    EXPECT_TRUE(fromStream.ReadFromStream(stream));
    EXPECT_EQ(std::memcmp(fromStream.m, m.m, sizeof m.m), 0);
    std::fclose(stream);
}

} // namespace
