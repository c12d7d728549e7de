/*
 * Draws sample fax pages in memory and encodes them into files. SampleDocuments builds the list,
 * in which each page carries its image, its vertical resolution and its choice of one- or
 * two-dimensional coding. WriteSampleDocument creates a file and hands the pages in order to
 * WritePage, which opens page, format, page data and codec in turn and closes them in reverse. The
 * drawing functions take their content from constants in the code, so a change to a sample is made
 * here.
 */
#include "SampleDocuments.h"

#include "Fax1DFormat.h"
#include "Fax2DDataFilter.h"
#include "Fax2DFormat.h"
#include "FaxDataFilter.h"
#include "FaxFileFilter.h"

#include <memory>

namespace {

const int kPageWidth = 1728;
const int kFineLines = 2156;        // 11 inches at 196 lines per inch
// Half of kFineLines, so the page keeps its 11 inches at 98 lines per inch: 11 * 98 = 1078.
const int kStandardLines = 1078;
const int kMargin = 144;

// Fine resolution: the font three pixels a dot each way, six lines an inch.
const int kFineScale = 3;
const int kFinePitch = 32;

// The variable y moves down the page: each block starts from the value the previous Lines call
// returned, so a longer body pushes the cabinet and signature down. The footer is measured from
// the bottom edge and stays put, so the text must end above it.
CSamplePage Letter()
{
    CSamplePage page(kPageWidth, kFineLines);
    int y = 120;
    page.Text(kMargin, y, "HARROWGATE SUPPLIES", 6, 6);
    page.Text(kMargin, y + 56, "12 Mill Lane, Easterby  -  Telephone 0123 456 789", 2, 2);
    page.Fill(kMargin, y + 84, kPageWidth - 2 * kMargin, 6);
    y += 150;
    y = page.Lines(kMargin, y,
                   {"4 March", "", "Ms. J. Ellery", "Ellery & Daughters", "The Old Forge",
                    "Wendlebury", "", "Dear Ms. Ellery,", ""},
                   kFineScale, kFineScale, kFinePitch);
    const std::vector<std::string> body = {
        "Thank you for your order of 27 February. The twelve reams of paper",
        "and the four toner cartridges left our store this morning and should",
        "reach you by Thursday.",
        "",
        "The drawing cabinet you asked about is no longer made. We can offer",
        "the model shown below, which has the same drawers (A1, six of them)",
        "and a lock; its price is $ 412.50 with delivery.",
        "",
        "Please let us know by the end of the month whether you would like us",
        "to reserve one for you.",
    };
    y = page.Lines(kMargin, y, body, kFineScale, kFineScale, kFinePitch);

    // The cabinet: a frame with six drawers and their handles.
    const int left = kMargin + 200, top = y + 40, width = 600, drawer = 70;
    // Six drawers of 70 plus 12 give a frame 432 high. Drawer i starts 12 + 70 * i below the top
    // and is 58 high, so the last one ends at 420 and leaves the same 12 below it as there is
    // above the first.
    page.Frame(left, top, width, 6 * drawer + 12, 4);
    for (int i = 0; i < 6; ++i) {
        page.Frame(left + 12, top + 6 + i * drawer + 6, width - 24, drawer - 12, 2);
        // The handle is centred in its drawer: for the first it covers 37 to 45 below the top,
        // around the drawer's middle at 41.
        page.Fill(left + width / 2 - 40, top + 6 + i * drawer + drawer / 2 - 4, 80, 8);
    }
    y = top + 6 * drawer + 60;

    // The signature is placed from the y returned here. Its stroke starts 5 * 32 - 60 = 100 pixels
    // above that y and climbs by i / 4, up to 49 more, with a zigzag of up to 20 on top. Adding or
    // removing lines in this block therefore means adjusting those offsets.
    y = page.Lines(kMargin, y, {"Yours sincerely,", "", "", "", "Thomas Wray", "Sales Office"}, kFineScale,
                   kFineScale, kFinePitch);
    // A signature over the blank lines: a slanted stroke of short runs.
    for (int i = 0; i < 200; ++i)
        page.Fill(kMargin + 10 + i, y - 5 * kFinePitch + 60 - i / 4 - (i % 40 < 20 ? i % 20 : 20 - i % 20), 3,
                  4);
    page.Fill(kMargin, kFineLines - 120, kPageWidth - 2 * kMargin, 2);
    page.Text(kMargin, kFineLines - 100, "Registered office: 12 Mill Lane, Easterby", 2, 2);
    return page;
}

// Standard resolution: lines half as many, so the font is drawn half as
// tall per pixel.
CSamplePage TestChart()
{
    CSamplePage page(kPageWidth, kStandardLines);
    page.Frame(40, 20, kPageWidth - 80, kStandardLines - 40, 4);
    page.Text(kMargin, 60, "STANDARD RESOLUTION TEST PAGE", 5, 3);
    page.Lines(kMargin, 110, {"204 x 98 dots per inch, one-dimensional coding.",
                              "Lines, steps and patterns for checking the viewer."},
               4, 2, 24);
    // Rulers of lines 1 to 8 pixels wide, vertical and horizontal.
    int x = kMargin;
    // The step of 10 + 2 * w leaves a gap of 10 + w after each upright bar, so thicker bars stand
    // further apart. The level bars are 25 apart; the last covers 355 to 363, within the height of
    // the upright ones.
    for (int w = 1; w <= 8; ++w) {
        page.Fill(x, 180, w, 200);
        page.Fill(kMargin + 300, 180 + (w - 1) * 25, 400, w);
        x += 10 + 2 * w;
    }
    // A checkerboard and two dithered greys.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if ((row + column) % 2 == 0)
                page.Fill(kMargin + 800 + column * 24, 180 + row * 24, 24, 24);
    for (int y = 420; y < 620; ++y)
        for (int xx = 0; xx < 400; ++xx) {
            // Every second pixel is black and the next row is shifted by one, giving half grey.
            // Such one-pixel runs make rows with very many colour changes, a hard case for a
            // run-length coder.
            if ((xx + y) % 2 == 0)
                page.Fill(kMargin + xx, y, 1, 1);
            // One pixel in four on every second row gives a grey of one eighth.
            if (xx % 4 == 0 && y % 2 == 0)
                page.Fill(kMargin + 500 + xx, y, 1, 1);
        }
    // Runs that reach both edges of the line.
    page.Fill(0, 660, kPageWidth, 3);
    // A fax line is coded starting with white, so a row black from pixel 0 needs an empty white
    // run first. The block on the right ends exactly at the page width.
    page.Fill(0, 680, 300, 20);
    page.Fill(kPageWidth - 300, 680, 300, 20);
    std::string alphabet;
    for (char c = ' '; c <= '~'; ++c)
        alphabet += c;
    // Space to tilde makes 95 characters, too long for one row at this size, so they are split
    // into 48 and 47.
    page.Text(kMargin, 740, alphabet.substr(0, 48), 3, 2);
    page.Text(kMargin, 770, alphabet.substr(48), 3, 2);
    page.Lines(kMargin, 830, {"The quick brown fox jumps over the lazy dog.", "0123456789"}, 4, 2, 24);
    return page;
}

// Both memo pages share this heading and footer. The total in "of 2" is fixed text, so adding a
// page means changing it too.
CSamplePage MemoPage(int number, const std::vector<std::string>& text)
{
    CSamplePage page(kPageWidth, kFineLines);
    page.Text(kMargin, 120, "MEMO", 8, 8);
    page.Lines(kMargin + 400, 120,
               {"To:      Workshop staff", "From:    T. Wray", "Subject: New opening hours"}, kFineScale,
               kFineScale, kFinePitch);
    page.Fill(kMargin, 240, kPageWidth - 2 * kMargin, 4);
    page.Lines(kMargin, 300, text, kFineScale, kFineScale, kFinePitch);
    page.Text(kPageWidth / 2 - 100, kFineLines - 100, "Page " + std::to_string(number) + " of 2", kFineScale,
              kFineScale);
    return page;
}

CSamplePage MemoTimetable()
{
    CSamplePage page = MemoPage(2, {"The new hours, from the first of next month:"});
    const char* days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Paired with days by index; the loop's count of 6 must match both arrays.
    const char* hours[] = {"8.00 - 17.00", "8.00 - 17.00", "8.00 - 13.00", "8.00 - 19.00", "8.00 - 17.00",
                           "9.00 - 12.00"};
    const int top = 400, row = 60, left = kMargin, width = kPageWidth - 2 * kMargin;
    // Seven rows of 60: one for the headings and six for the days.
    page.Frame(left, top, width, row * 7, 3);
    page.Fill(left + width / 2, top, 3, row * 7);
    page.Text(left + 20, top + 18, "Day", kFineScale, kFineScale);
    page.Text(left + width / 2 + 20, top + 18, "Hours", kFineScale, kFineScale);
    for (int i = 0; i < 6; ++i) {
        // Each rule is the top edge of its day's row; the first, under the headings, is thicker.
        page.Fill(left, top + row * (i + 1), width, i == 0 ? 3 : 1);
        page.Text(left + 20, top + row * (i + 1) + 18, days[i], kFineScale, kFineScale);
        page.Text(left + width / 2 + 20, top + row * (i + 1) + 18, hours[i], kFineScale, kFineScale);
    }
    return page;
}

bool WritePage(CFaxFileFilter& file, int index, const SampleDocumentPage& page)
{
    const UINT create = CFile::modeCreate | CFile::modeReadWrite;
    if (!file.OpenPage(index, create, NULL))
        return false;
    // The cast gives both branches the common type CFormat*, since two unrelated derived pointers
    // would not compile here.
    std::unique_ptr<CFormat> format(page.twoDim ? static_cast<CFormat*>(new CFax2DFormat)
                                                : new CFax1DFormat);
    format->SetResolution(204, page.yDpi);
    format->SetPageSize(page.image.Width(), page.image.Height());
    int formatIndex = file.AddFormat(format.get());
    if (formatIndex < 0 || !file.OpenPageData(formatIndex, create, NULL))
        return false;
    CFax2DDataFilter twoDim;
    CFaxDataFilter oneDim;
    CFaxDataFilter& codec = page.twoDim ? twoDim : oneDim;
    // The codec is attached to the format held by the file under this index, not to the local
    // object.
    if (!codec.Attach(file.GetFormat(formatIndex), &file, create, FALSE))
        return false;
    // This comes before the loop because the loop stores straight into the codec's arrays. A row
    // can change colour at nearly every pixel, so the argument follows the width: 1730 for 1728
    // pixels.
    codec.BeginWrite(page.image.Width() + 2);
    for (int y = 0; y < page.image.Height(); ++y) {
        std::vector<int> entries = page.image.RowEntries(y);
        codec.m_nCount = int(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            codec.m_pPos[i] = entries[i];
            // The colour comes from the entry's place alone, 0, 1, 0, 1, so a row that opens in
            // colour 1 needs an empty entry ahead of it.
            codec.m_pColor[i] = int(i & 1);
        }
        codec.WriteLine();
    }
    // The codec writes through the file, so it is finished and detached before the page data
    // beneath it is closed.
    codec.EndWrite();
    codec.Detach();
    file.ClosePageData();
    file.ClosePage();
    return true;
}

}  // namespace

// The resolution given with each page must fit the height it was drawn at: 196 for kFineLines, 98
// for kStandardLines. The memo mixes both codings in one file.
std::vector<SampleDocument> SampleDocuments()
{
    std::vector<SampleDocument> documents;
    documents.push_back({"letter", {{Letter(), 196, true}}});
    documents.push_back({"standard", {{TestChart(), 98, false}}});
    documents.push_back(
        {"memo",
         {{MemoPage(1,
                    {"From the first of next month the workshop opens earlier on",
                     "weekdays and closes at one o'clock on Wednesdays. Deliveries",
                     "are taken from eight o'clock; the yard gate stays locked",
                     "until then.", "", "The timetable is on the next page. Please pin it up by the",
                     "door of each store room."}),
           196, false},
          {MemoTimetable(), 196, true}}});
    return documents;
}

bool WriteSampleDocument(const SampleDocument& document, const std::string& folder)
{
    const std::string path = folder + "/" + document.name + ".fax";
    try {
        CFaxFileFilter file;
        if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite, NULL))
            return false;
        for (size_t i = 0; i < document.pages.size(); ++i)
            if (!WritePage(file, int(i), document.pages[i]))
                return false;
        // Closing inside the try block means that an exception thrown here also makes the result
        // false.
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}
