/*
 * Stores a window placement as one comma-separated text in a profile and reads it back, first with
 * all ten fields, then from missing, short and non-numeric texts, where the reader must return 0.
 */
#include "MemoryProfile.h"
#include "Profile.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, WritesTheTenFieldTextAndReadsItBack)
{
    CMemoryProfile profile;
    const StcWindowPlacement placement{2, 3, -1, -1, -8, -30, 10, 20, 810, 620};
    WriteWindowPlacement("Settings", "MainWndPos", placement);
    EXPECT_EQ(profile.GetProfileString("Settings", "MainWndPos", ""), "2,3,-1,-1,-8,-30,10,20,810,620");

    StcWindowPlacement read;
    EXPECT_EQ(ReadWindowPlacement("Settings", "MainWndPos", read), 1);
    EXPECT_EQ(read.showCmd, 3u);
    EXPECT_EQ(read.maxY, -30);
    EXPECT_EQ(read.normalBottom, 620);
}

TEST(WindowPlacement, RejectsMissingOrShortTexts)
{
    CMemoryProfile profile;
    StcWindowPlacement read;
    EXPECT_EQ(ReadWindowPlacement("Settings", "View1Pos", read), 0);
    // Three numbers fill flags, showCmd and minX in that order; the fourth field, minY, finds no
    // text and stays 0, so the read returns 0.
    profile.WriteProfileString("Settings", "View1Pos", "5,6,7");
    EXPECT_EQ(ReadWindowPlacement("Settings", "View1Pos", read), 0);
    EXPECT_EQ(read.flags, 5u) << "fields read before the failure keep their values";
    EXPECT_EQ(read.minX, 7);
    EXPECT_EQ(read.minY, 0);
    profile.WriteProfileString("Settings", "View1Pos", "1,2,3,4,5,6,7,8,9,x");
    EXPECT_EQ(ReadWindowPlacement("Settings", "View1Pos", read), 0);
}

} // namespace
