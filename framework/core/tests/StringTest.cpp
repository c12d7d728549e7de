/*
 * Tests of CString: building, searching, cutting, editing, formatting, direct buffer access and
 * loading from the string table. Results mostly go through Held, which compares the stored length
 * along with the characters. Searches and resource texts are tables of cases run by one
 * parameterized test each, while the other tests run a few operations in sequence on local
 * strings, so within them the order of lines matters. The resource tests need the string table
 * whose ids are in resources/resource.h to be linked in.
 */
#include "Framework.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The characters and the length as the string holds them: comparing the
// text alone would pass a length that runs past the terminator.
std::string Held(const CString& s)
{
    // The explicit length also carries embedded zeros into the std::string, where building from
    // the pointer alone would stop at the first.
    return std::string((LPCTSTR)s, (size_t)s.GetLength());
}

}  // namespace

TEST(String, BuildsFromTextCountAndCharacter)
{
    CString s("abc");
    EXPECT_EQ(3, s.GetLength());
    EXPECT_EQ("abc", Held(s));
    EXPECT_EQ("ab", Held(CString("abcdef", 2)));
    EXPECT_EQ("xxx", Held(CString('x', 3)));
    EXPECT_TRUE(CString((LPCSTR)NULL).IsEmpty());
    // The count is what lets the text run past its inner zero; without it the string would end
    // after the a.
    CString withZero("a\0b", 3);
    EXPECT_EQ(std::string("a\0b", 3), Held(withZero));
}

struct FindCase { const char* text; const char* what; int start; int expected; };

class StringFindTest : public testing::TestWithParam<FindCase> {};

TEST_P(StringFindTest, GivesThePositionOrMinusOne)
{
    const FindCase& c = GetParam();
    CString s(c.text);
    // A one-character pattern is run through both overloads of Find, for a character and for a
    // string, which must agree.
    if (strlen(c.what) == 1) {
        EXPECT_EQ(c.expected, s.Find(c.what[0], c.start)) << c.text << " / " << c.what;
    }
    EXPECT_EQ(c.expected, s.Find(c.what, c.start)) << c.text << " / " << c.what;
}

// The result counts from the start of the text, not from the start position: "a.b.c" searched from
// 2 gives 3. A start past the end or below zero gives -1, even for "abc" and "a" from -1, where
// the letter is present.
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
    // The backslashes stand at 2, 6 and 12. ReverseFind gives the last and FindOneOf the first,
    // and Mid from 12 + 1 leaves the bare file name.
    EXPECT_EQ(12, path.ReverseFind('\\'));
    EXPECT_EQ(-1, path.ReverseFind('/'));
    EXPECT_EQ(2, path.FindOneOf("\\/"));
    EXPECT_EQ("P001.PG", Held(path.Mid(path.ReverseFind('\\') + 1)));
}

TEST(String, ExtractionClampsOutOfRangeArguments)
{
    CString s("abcdef");
    EXPECT_EQ("cd", Held(s.Mid(2, 2)));
    EXPECT_EQ("cdef", Held(s.Mid(2)));
    EXPECT_EQ("", Held(s.Mid(10)));
    // A negative start counts as 0, a start past the end gives an empty string, and a count too
    // large is cut to what is left: Mid(4, 100) of six characters gives two.
    EXPECT_EQ("abcdef", Held(s.Mid(-3)));
    EXPECT_EQ("ef", Held(s.Mid(4, 100)));
    EXPECT_EQ("", Held(s.Left(-1)));
    EXPECT_EQ("abcdef", Held(s.Left(100)));
    EXPECT_EQ("def", Held(s.Right(3)));
    EXPECT_EQ("abcdef", Held(s.Right(99)));
}

TEST(String, SpanExcludingTakesTheTokenOfACommandLine)
{
    CString args("print/pages 3");
    // The argument is a set of characters, not a word: the copy stops at the first one found, here
    // the slash at 5. If none occurs the whole text comes back.
    EXPECT_EQ("print", Held(args.SpanExcluding(" /")));
    EXPECT_EQ("abc", Held(CString("abc").SpanExcluding(" /")));
    EXPECT_EQ("12", Held(CString("12ab").SpanIncluding("0123456789")));
}

TEST(String, ComparisonsAreBytewiseOrCaseBlind)
{
    EXPECT_EQ(0, CString("Fax").CompareNoCase("fAX"));
    // Only the sign is checked, as the size of a nonzero result is not part of the contract.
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
    EXPECT_EQ("text", Held(s));
    CString dots("..x..");
    dots.TrimLeft('.');
    EXPECT_EQ("x..", Held(dots));
    dots.TrimRight(".");
    EXPECT_EQ("x", Held(dots));

    CString r("a-b-c");
    EXPECT_EQ(2, r.Replace('-', '+'));
    EXPECT_EQ("a+b+c", Held(r));
    // Replace returns the number of replacements, not of characters: two here, while the text
    // grows from 5 to 7. The four dashes it leaves are what Remove counts next.
    EXPECT_EQ(2, r.Replace("+", "--"));
    EXPECT_EQ("a--b--c", Held(r));
    EXPECT_EQ(4, r.Remove('-'));
    EXPECT_EQ("abc", Held(r));
    r.Insert(1, "XY");
    EXPECT_EQ("aXYbc", Held(r));
    r.Delete(1, 2);
    EXPECT_EQ("abc", Held(r));
    r.MakeUpper();
    EXPECT_EQ("ABC", Held(r));
    r.MakeLower();
    r.MakeReverse();
    EXPECT_EQ("cba", Held(r));
    r.SetAt(0, 'z');
    EXPECT_EQ("zba", Held(r));
}

TEST(String, ConcatenationOfEveryKind)
{
    CString s = CString("a") + "b" + 'c';
    s += "d";
    s += 'e';
    s += CString("f");
    EXPECT_EQ("abcdef", Held(s));
    // With a character or a literal on the left no member operator can apply, so these two lines
    // exercise the free ones.
    EXPECT_EQ("xabcdef", Held('x' + s));
    EXPECT_EQ("yabcdef", Held("y" + s));
}

TEST(String, FormatGrowsAsNeeded)
{
    CString s;
    s.Format("%d pages of %s", 12, "fax");
    EXPECT_EQ("12 pages of fax", Held(s));
    CString longText('x', 5000);
    // The cast passes a plain pointer through the variable arguments. The result is 5000
    // characters and two brackets, 5002.
    s.Format("[%s]", (LPCTSTR)longText);
    EXPECT_EQ(5002, s.GetLength());
    s.Format("%08lX", 0xBEEFul);
    EXPECT_EQ("0000BEEF", Held(s));
}

TEST(String, GetBufferThenReleaseBufferSetsTheLength)
{
    CString s("old");
    char* p = s.GetBuffer(10);
    strcpy(p, "0123456789");   // ten characters and the terminator fit
    // Without an argument ReleaseBuffer takes the length from the terminator, so the text written
    // must have one.
    s.ReleaseBuffer();
    EXPECT_EQ("0123456789", Held(s));
    // Asking for 0 keeps the present text and gives a writable pointer to it; the zero put at 3
    // then shortens the string to three characters.
    p = s.GetBuffer(0);
    p[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_EQ("012", Held(s));
    p = s.GetBuffer(5);
    memcpy(p, "abcde", 5);
    // The five bytes were copied without a terminator, so the length has to be given.
    s.ReleaseBuffer(4);
    EXPECT_EQ("abcd", Held(s));
    // This call sets the length at once, so no ReleaseBuffer follows.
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
    EXPECT_EQ(GetParam().text, Held(s));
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
    // The comparison covers 80 characters, so a line feed lost or doubled in the table shows.
    EXPECT_EQ(std::string(79, '=') + "\n", Held(s));
}

TEST(String, MissingStringGivesFalseAndKeepsTheText)
{
    CString s("kept");
    EXPECT_FALSE(s.LoadString(4242));
    EXPECT_EQ("kept", Held(s));
}

TEST(String, ConstructedFromAResourceId)
{
    // The constructor takes a pointer whose value is just a small number as a string id, not as an
    // address. IDS_LAST is 65000, close to the top of the 16 bits an id may use.
    EXPECT_EQ("last", Held(CString((LPCSTR)(UINT_PTR)IDS_LAST)));
}

TEST(String, FormatFromAResourceString)
{
    CString s;
    // The integer overload loads the format text by its id and then fills it in like the other
    // Format.
    s.Format(IDS_PAGES, 3, "mine");
    EXPECT_EQ("3 pages of mine", Held(s));
}
