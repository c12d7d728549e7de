/*
 * Creates the list header control in a host window and checks that its LBS_SORT list orders items
 * by the keys set with LBHM_SETSORTKEY. Keys go in before any item, because the list finds an
 * item's place as it is added. The results are read back by index through ItemText, except in the
 * last test, which sends WM_COMPAREITEM to the control itself.
 */
#include "TestHost.h"

#include <string>

namespace {

std::string ItemText(HWND c, int item)
{
    // Starts empty, so a call that writes nothing yields "". LB_GETTEXT is given no size, so item
    // texts must stay below 128 characters.
    char buffer[128] = "";
    SendMessageA(c, LB_GETTEXT, item, (LPARAM)buffer);
    return buffer;
}

TEST(ListSortLive, SecondaryKeyBreaksAPrimaryTieInASortedList)
{
    Host host;
    HWND c = host.Create(QUILLET_LISTHEADER_CLASS, "", LBS_SORT, 0, 0, 300, 200, 51);
    ASSERT_EQ(0, SendMessageA(c, LBHM_SETSORTKEY, 0, MAKELPARAM(0, 11)));    // number, ascending
    ASSERT_EQ(0, SendMessageA(c, LBHM_SETSORTKEY, 1, MAKELPARAM(1, 5)));     // text, descending
    for (const char* t : {"10\tapple", "9\tzebra", "10\tmango", "100\tkiwi", "10\tbanana"})
        SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)t);
    // The numeric key puts 9 before 10 before 100; the three 10s tie, and the descending text key
    // orders them mango, banana, apple.
    const char* expected[] = {"9\tzebra", "10\tmango", "10\tbanana", "10\tapple", "100\tkiwi"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], ItemText(c, i)) << i;
}

TEST(ListSortLive, TimesAndSubjects)
{
    Host host;
    HWND times = host.Create(QUILLET_LISTHEADER_CLASS, "", LBS_SORT, 0, 0, 300, 200, 52);
    // wParam is the column and the low word the key's rank, so column 1 is primary here; column 0
    // holds the same "x" everywhere.
    SendMessageA(times, LBHM_SETSORTKEY, 1, MAKELPARAM(0, 9));
    char morning[16], afternoon[16];
    GetProfileStringA("intl", "s1159", "AM", morning, sizeof morning);
    GetProfileStringA("intl", "s2359", "PM", afternoon, sizeof afternoon);
    // Built from the system's own designators. In 24-hour terms these are 13:00, 0:30, 12:05 and
    // 1:15, hence the order 1, 3, 2, 0.
    std::string t[4] = {std::string("1:00 ") + afternoon, std::string("12:30 ") + morning,
                        std::string("12:05 ") + afternoon, std::string("1:15 ") + morning};
    for (const std::string& s : t)
        SendMessageA(times, LB_ADDSTRING, 0, (LPARAM)("x\t" + s).c_str());
    EXPECT_EQ("x\t" + t[1], ItemText(times, 0));
    EXPECT_EQ("x\t" + t[3], ItemText(times, 1));
    EXPECT_EQ("x\t" + t[2], ItemText(times, 2));
    EXPECT_EQ("x\t" + t[0], ItemText(times, 3));

    HWND subjects = host.Create(QUILLET_LISTHEADER_CLASS, "", LBS_SORT, 0, 0, 300, 200, 53);
    SendMessageA(subjects, LBHM_SETSORTKEY, 0, MAKELPARAM(0, 13));
    for (const char* s : {"Invoice", "re:Budget", "RE: Zoo", "Apples"})
        SendMessageA(subjects, LB_ADDSTRING, 0, (LPARAM)s);
    EXPECT_EQ("Apples", ItemText(subjects, 0));
    EXPECT_EQ("re:Budget", ItemText(subjects, 1));
    EXPECT_EQ("Invoice", ItemText(subjects, 2));
    EXPECT_EQ("RE: Zoo", ItemText(subjects, 3));
}

TEST(ListSortLive, WithoutAPrimaryKeyEveryItemComparesEqual)
{
    Host host;
    HWND c = host.Create(QUILLET_LISTHEADER_CLASS, "", LBS_SORT, 0, 0, 300, 200, 54);
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"b");
    SendMessageA(c, LB_ADDSTRING, 0, (LPARAM)"a");
    COMPAREITEMSTRUCT compare = {};
    compare.CtlType = ODT_LISTBOX;
    compare.CtlID = LBH_LISTBOX_ID;
    compare.itemData1 = (ULONG_PTR)SendMessageA(GetDlgItem(c, LBH_LISTBOX_ID), LB_GETITEMDATA, 0, 0);
    compare.itemData2 = (ULONG_PTR)SendMessageA(GetDlgItem(c, LBH_LISTBOX_ID), LB_GETITEMDATA, 1, 0);
    EXPECT_EQ(0, SendMessageA(c, WM_COMPAREITEM, LBH_LISTBOX_ID, (LPARAM)&compare));
    // Once column 0 is the primary key, the same two items differ.
    SendMessageA(c, LBHM_SETSORTKEY, 0, MAKELPARAM(0, 0));
    EXPECT_NE(0, SendMessageA(c, WM_COMPAREITEM, LBH_LISTBOX_ID, (LPARAM)&compare));
}

}  // namespace
