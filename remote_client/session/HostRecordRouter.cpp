/*
 * Gives parsed host records their effect: each handler gets the router back from the context
 * pointer and calls the sink. Clipboard formats collect in a pending list across records and reach
 * the sink only on a commit. Print records are grouped into jobs by their first byte, and the
 * router remembers which job is open. A handler's status other than kRecordOk ends the parsing for
 * good, so content that can merely be dropped still returns kRecordOk.
 */
#include "HostRecordRouter.h"

#include "ByteReader.h"

#include <algorithm>
#include <cctype>

namespace {

enum ControlSubtype { kEnded = 0, kState1 = 1, kState2 = 2, kState0 = 3, kClipboard = 5, kDisplayOff = 6, kDisplayOn = 7 };
enum ClipOp { kClipReset = 0, kClipFormat = 1, kClipData = 2, kClipCommit = 3 };
// 1 + 1 + 4 + 4 + 1 bytes, so a name starts at offset 11 of the payload.
const uint32_t kFormatHeader = 11;   // subtype, op, format, size, name length

bool SameNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together, otherwise "FileName" would also match "FileNameW".
    return i == a.size() && !b[i];
}

}  // namespace

bool AllowedHostFormat(uint32_t format, const std::string& name)
{
    // Ids in this range are handed out at run time, so the number says nothing about the content
    // and the name decides. Without a name it cannot be judged and is refused.
    if (format >= 0xC000 && format <= 0xFFFF) {
        static const char* const kFileLists[] = {"FileName", "FileNameW", "Shell IDList Array",
                                                 "FileGroupDescriptor", "FileGroupDescriptorW", "FileContents"};
        if (name.empty())
            return false;
        for (const char* list : kFileLists)
            if (SameNoCase(name, list))
                return false;
        return true;
    }
    switch (format) {
    case 1:   // text
    case 4:   // SYLK
    case 5:   // DIF
    case 6:   // TIFF
    case 7:   // OEM text
    case 8:   // DIB
    case 10:  // pen data
    case 11:  // RIFF
    case 12:  // wave
    case 13:  // Unicode text
    case 16:  // locale
    case 17:  // DIB v5
    case 0x81:  // display text
        return true;
    default:
        return false;   // bitmap, metafiles, palette, file drop, owner display, GDI objects, privates
    }
}

// The comma expression fills m_table before the parser receives its address. This needs m_table
// declared ahead of m_parser, since members are initialised in declaration order.
CHostRecordRouter::CHostRecordRouter(IHostRecordSink& sink)
    : m_sink(sink), m_parser((InitRecordTable(m_table), m_table), this), m_hostEnded(false), m_printOpen(false),
      m_haveJob(false), m_job(0)
{
}

// A job still open is closed through the sink, so the sink must outlive the router.
CHostRecordRouter::~CHostRecordRouter() { EndPrintJob(); }

void CHostRecordRouter::InitRecordTable(HostRecordEntry* table)
{
    for (int i = 0; i < kHostRecordTableSize; ++i)
        table[i] = HostRecordEntry{HostRecordEntry::kNone, 0, nullptr};
    table[kHostRecordPrint] = HostRecordEntry{HostRecordEntry::kLength16, 0, &OnPrint};
    table[kHostRecordOrders] = HostRecordEntry{HostRecordEntry::kLength16, 0, &OnOrders};
    // No handler, but the length kind still matters: it makes the parser skip the payload instead
    // of reading it as new record types.
    table[kHostRecordIgnored] = HostRecordEntry{HostRecordEntry::kLength16, 0, nullptr};
    table[kHostRecordTransfer] = HostRecordEntry{HostRecordEntry::kLength16, 0, &OnTransfer};
    table[kHostRecordControl] = HostRecordEntry{HostRecordEntry::kLength16, 0, &OnControl};
}

HostRecordStatus CHostRecordRouter::OnOrders(const uint8_t* p, uint32_t n, void* context)
{
    return static_cast<CHostRecordRouter*>(context)->m_sink.OnDisplayOrders(p, n) ? kRecordOk : kRecordRefused;
}

HostRecordStatus CHostRecordRouter::OnTransfer(const uint8_t* p, uint32_t n, void* context)
{
    static_cast<CHostRecordRouter*>(context)->m_sink.OnTransferData(p, n);
    return kRecordOk;
}

HostRecordStatus CHostRecordRouter::OnPrint(const uint8_t* p, uint32_t n, void* context)
{
    return static_cast<CHostRecordRouter*>(context)->Print(p, n);
}

HostRecordStatus CHostRecordRouter::OnControl(const uint8_t* p, uint32_t n, void* context)
{
    CHostRecordRouter* self = static_cast<CHostRecordRouter*>(context);
    if (n == 0)
        return kRecordEmpty;
    switch (p[0]) {
    case kEnded:
        self->m_hostEnded = true;
        // The reason byte is optional and counts as 0 when the record has only its subtype.
        self->m_sink.OnHostEnded(n >= 2 ? p[1] : 0);
        break;
    case kState1: self->m_sink.OnHostState(1); break;
    case kState2: self->m_sink.OnHostState(2); break;
    case kState0: self->m_sink.OnHostState(0); break;
    case kClipboard: return self->Clipboard(p, n);
    case kDisplayOff: self->m_sink.OnDisplayShown(false); break;
    case kDisplayOn: self->m_sink.OnDisplayShown(true); break;
    default: break;
    }
    return kRecordOk;
}

HostRecordStatus CHostRecordRouter::Clipboard(const uint8_t* p, uint32_t n)
{
    if (n < 2)
        return kRecordShort;
    switch (p[1]) {
    case kClipReset:
        m_clip.clear();
        break;
    case kClipFormat:
        return ClipFormat(p, n);
    case kClipData:
        ClipData(p + 2, n - 2);
        break;
    case kClipCommit: {
        // Moved out and the pending list cleared before the sink is called, so the next list
        // starts empty whatever the sink returns. The sink is called even if every entry was
        // refused.
        std::vector<HostClipEntry> taken;
        for (HostClipEntry& entry : m_clip)
            if (!entry.refused)
                taken.push_back(std::move(entry));
        m_clip.clear();
        m_sink.OnHostClipboard(taken);
        break;
    }
    default:
        break;
    }
    return kRecordOk;
}

HostRecordStatus CHostRecordRouter::ClipFormat(const uint8_t* p, uint32_t n)
{
    // At least one byte must follow the name length, so a record of exactly 11 bytes is already
    // too short.
    if (n < kFormatHeader + 1)
        return kRecordShort;
    // The reader starts behind subtype and op; after the two numbers and the name length it stands
    // at offset 11, where p is indexed directly below. A 4-letter name needs 5 more bytes and a
    // zero at p[15].
    CByteReader reader(p + 2, n - 2);
    HostClipEntry entry;
    entry.format = reader.ReadU32();
    entry.size = reader.ReadU32();
    uint8_t nameLength = reader.ReadU8();
    if (nameLength != 0) {
        // The name and its zero byte must both lie inside the record.
        if (!reader.Has(size_t(nameLength) + 1) || p[kFormatHeader + nameLength] != 0)
            return kRecordNameOverrun;
        entry.name.assign(reinterpret_cast<const char*>(p + kFormatHeader), nameLength);
        // A zero inside the name would let C string calls see a shorter name than the one
        // AllowedHostFormat checks.
        if (entry.name.find('\0') != std::string::npos)
            return kRecordNameOverrun;
        reader.Skip(size_t(nameLength) + 1);
    }
    // A refused entry still joins the list, without memory. It catches the data records that
    // follow, which would otherwise be added to the format before it.
    entry.refused = !AllowedHostFormat(entry.format, entry.name) || entry.size > kMaxClipSize;
    if (!entry.refused)
        entry.data.assign(entry.size, 0);
    m_clip.push_back(std::move(entry));
    // Whatever is left of the record is the first piece of data. ClipData writes to the last
    // entry, so the push must come first.
    ClipData(p + (n - reader.Remaining()), uint32_t(reader.Remaining()));
    return kRecordOk;
}

void CHostRecordRouter::ClipData(const uint8_t* bytes, uint32_t count)
{
    if (m_clip.empty() || count == 0)
        return;   // data before any format: nowhere to go
    HostClipEntry& entry = m_clip.back();
    // The subtraction cannot wrap, as received never passes size. A piece that does not fit is
    // dropped whole: with 90 of 100 received, 20 more bytes store nothing.
    if (entry.refused || count > entry.size - entry.received)
        return;   // beyond the announced size: not stored
    std::copy(bytes, bytes + count, entry.data.begin() + entry.received);
    entry.received += count;
}

void CHostRecordRouter::EndPrintJob()
{
    // Safe to repeat: once m_printOpen is false, further calls do nothing to the spooler.
    if (m_printOpen && m_sink.Spooler())
        m_sink.Spooler()->EndJob();
    m_printOpen = false;
}

HostRecordStatus CHostRecordRouter::Print(const uint8_t* p, uint32_t n)
{
    if (n == 0)
        return kRecordEmpty;
    // Any byte value can be a job number, 0 included, so m_haveJob tells the first record apart. A
    // changed number closes the previous job even if no end record came.
    if (!m_haveJob || p[0] != m_job) {
        EndPrintJob();
        m_job = p[0];
        m_haveJob = true;
    }
    IHostSpooler* spooler = m_sink.Spooler();
    if (!spooler)
        return kRecordOk;
    if (!m_printOpen) {
        if (!spooler->OpenJob())
            return kRecordOk;   // dropped; the next record tries again
        m_printOpen = true;
    }
    // A record with only the job number ends the job. A later record with the same number finds
    // m_printOpen false and opens a new one.
    if (n == 1)
        EndPrintJob();
    else
        spooler->WritePage(p + 1, n - 1);
    return kRecordOk;
}
