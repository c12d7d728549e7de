#include "Framework.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

TEST(String, BuildsFromTextCountAndCharacter)
{
    CString s("abc");
    EXPECT_EQ(3, s.GetLength());
    EXPECT_STREQ("abc", (LPCTSTR)s);
    EXPECT_EQ(CString("ab"), CString("abcdef", 2));
    EXPECT_EQ(CString("xxx"), CString('x', 3));
    EXPECT_TRUE(CString((LPCSTR)NULL).IsEmpty());
    CString withZero("a\0b", 3);
    EXPECT_EQ(3, withZero.GetLength());
    EXPECT_EQ('b', withZero[2]);
}

struct FindCase { const char* text; const char* what; int start; int expected; };

class StringFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(StringFindTest, GivesThePositionOrMinusOne)
{
    const FindCase& c = GetParam();
    CString s(c.text);
    if (strlen(c.what) == 1) {
        EXPECT_EQ(c.expected, s.Find(c.what[0], c.start)) << c.text << " / " << c.what;
    }
    EXPECT_EQ(c.expected, s.Find(c.what, c.start)) << c.text << " / " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StringFindTest, testing::Values(
    FindCase{"page.fax", ".", 0, 4},
    FindCase{"page.fax", "fax", 0, 5},
    FindCase{"a.b.c", ".", 2, 3},
    FindCase{"a.b.c", ".", 4, -1},
    FindCase{"abc", "x", 0, -1},
    FindCase{"abc", "c", 7, -1},
    FindCase{"abc", "a", -1, -1}));

TEST(String, ReverseFindAndFindOneOf)
{
    CString path("C:\\FAX\\PAGES\\P001.PG");
    EXPECT_EQ(12, path.ReverseFind('\\'));
    EXPECT_EQ(-1, path.ReverseFind('/'));
    EXPECT_EQ(2, path.FindOneOf("\\/"));
    EXPECT_EQ(CString("P001.PG"), path.Mid(path.ReverseFind('\\') + 1));
}

TEST(String, ExtractionClampsOutOfRangeArguments)
{
    CString s("abcdef");
    EXPECT_EQ(CString("cd"), s.Mid(2, 2));
    EXPECT_EQ(CString("cdef"), s.Mid(2));
    EXPECT_EQ(CString(""), s.Mid(10));
    EXPECT_EQ(CString("abcdef"), s.Mid(-3));
    EXPECT_EQ(CString("ef"), s.Mid(4, 100));
    EXPECT_EQ(CString(""), s.Left(-1));
    EXPECT_EQ(CString("abcdef"), s.Left(100));
    EXPECT_EQ(CString("def"), s.Right(3));
    EXPECT_EQ(CString("abcdef"), s.Right(99));
}

TEST(String, SpanExcludingTakesTheTokenOfACommandLine)
{
    CString args("print/pages 3");
    EXPECT_EQ(CString("print"), args.SpanExcluding(" /"));
    EXPECT_EQ(CString("abc"), CString("abc").SpanExcluding(" /"));
    EXPECT_EQ(CString("12"), CString("12ab").SpanIncluding("0123456789"));
}

TEST(String, ComparisonsAreBytewiseOrCaseBlind)
{
    EXPECT_EQ(0, CString("Fax").CompareNoCase("fAX"));
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
    EXPECT_LT(CString("B").Compare("a"), 0);   // upper case sorts first
    EXPECT_TRUE(CString("a") == "a");
    EXPECT_TRUE("a" != CString("b"));
    EXPECT_TRUE(CString("a") < CString("b"));
}

TEST(String, EditingOperations)
{
    CString s("  text \t\n");
    s.TrimRight();
    s.TrimLeft();
    EXPECT_EQ(CString("text"), s);
    CString dots("..x..");
    dots.TrimLeft('.');
    EXPECT_EQ(CString("x.."), dots);
    dots.TrimRight(".");
    EXPECT_EQ(CString("x"), dots);

    CString r("a-b-c");
    EXPECT_EQ(2, r.Replace('-', '+'));
    EXPECT_EQ(CString("a+b+c"), r);
    EXPECT_EQ(2, r.Replace("+", "--"));
    EXPECT_EQ(CString("a--b--c"), r);
    EXPECT_EQ(4, r.Remove('-'));
    EXPECT_EQ(CString("abc"), r);
    r.Insert(1, "XY");
    EXPECT_EQ(CString("aXYbc"), r);
    r.Delete(1, 2);
    EXPECT_EQ(CString("abc"), r);
    r.MakeUpper();
    EXPECT_EQ(CString("ABC"), r);
    r.MakeLower();
    r.MakeReverse();
    EXPECT_EQ(CString("cba"), r);
    r.SetAt(0, 'z');
    EXPECT_EQ(CString("zba"), r);
}

TEST(String, ConcatenationOfEveryKind)
{
    CString s = CString("a") + "b" + 'c';
    s += "d";
    s += 'e';
    s += CString("f");
    EXPECT_EQ(CString("abcdef"), s);
    EXPECT_EQ(CString("xabcdef"), 'x' + s);
    EXPECT_EQ(CString("yabcdef"), "y" + s);
}

TEST(String, FormatGrowsAsNeeded)
{
    CString s;
    s.Format("%d pages of %s", 12, "fax");
    EXPECT_EQ(CString("12 pages of fax"), s);
    CString longText('x', 5000);
    s.Format("[%s]", (LPCTSTR)longText);
    EXPECT_EQ(5002, s.GetLength());
    s.Format("%08lX", 0xBEEFul);
    EXPECT_EQ(CString("0000BEEF"), s);
}

TEST(String, GetBufferThenReleaseBufferSetsTheLength)
{
    CString s("old");
    char* p = s.GetBuffer(10);
    strcpy(p, "0123456789");   // ten characters and the terminator fit
    s.ReleaseBuffer();
    EXPECT_EQ(CString("0123456789"), s);
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ(CString("012"), s);
    p = s.GetBuffer(5);
    memcpy(p, "abcde", 5);
    s.ReleaseBuffer(4);
    EXPECT_EQ(CString("abcd"), s);
    p = s.GetBufferSetLength(2);
    EXPECT_EQ(2, s.GetLength());
    EXPECT_EQ('a', p[0]);
}

struct LoadCase { UINT id; const char* text; };

class StringLoadTest : public testing::TestWithParam<LoadCase> {};

// The same texts on Windows (compiled by the resource compiler) and natively
// (the table built from the script).
TEST_P(StringLoadTest, GivesTheResourceScriptsText)
{
    CString s;
    ASSERT_TRUE(s.LoadString(GetParam().id));
    EXPECT_EQ(CString(GetParam().text), s);
}

INSTANTIATE_TEST_SUITE_P(Strings, StringLoadTest, testing::Values(
    LoadCase{IDS_QUOTED, "Say \"hello\" \\ done"},
    LoadCase{IDS_FILTER_FAX, "Fax Document (*.fax)\n.fax\nFax Document (*.fax)\n.fax"},
    LoadCase{IDS_AT_TEXT, " at\t"},
    LoadCase{IDS_LAST, "last"}));

TEST(String, SeparatorIsSeventyNineEqualsAndALineFeed)
{
    CString s;
    ASSERT_TRUE(s.LoadString(IDS_SEPARATOR));
    EXPECT_EQ(CString('=', 79) + "\n", s);
}

TEST(String, MissingStringGivesFalseAndKeepsTheText)
{
    CString s("kept");
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_EQ(CString("kept"), s);
}

TEST(String, ConstructedFromAResourceId)
{
    EXPECT_EQ(CString("last"), CString((LPCSTR)(UINT_PTR)IDS_LAST));
}

TEST(String, FormatFromAResourceString)
{
    CString s;
    s.Format(IDS_PAGES, 3, "mine");
    EXPECT_EQ(CString("3 pages of mine"), s);
}
