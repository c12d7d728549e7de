/*
 * Carries out host records on the local machine: display orders go to the pane, session events to
 * the frame, clipboard entries to the Windows clipboard and print data to a raw printer job. Frame
 * and pane may be null, and their events are then dropped without an error. A printer object
 * exists only if a printer name was given.
 */
#include "InSessionRecords.h"

#include <winspool.h>

#include <cstring>

namespace {

// Raw jobs to one named printer, a page per record.
class CRawPrinter : public IHostSpooler
{
public:
    explicit CRawPrinter(const std::string& name) : m_name(name), m_printer(nullptr) {}
    ~CRawPrinter() override { EndJob(); }

    bool OpenJob() override
    {
        if (!::OpenPrinterA(const_cast<LPSTR>(m_name.c_str()), &m_printer, nullptr)) {
            // A null handle is the mark for no open job, which WritePage and EndJob test.
            m_printer = nullptr;
            return false;
        }
        DOC_INFO_1A doc = {};
        doc.pDocName = const_cast<LPSTR>("Remote Document");
        // RAW makes the spooler pass the bytes on unchanged, so they must already be in the
        // printer's own language.
        doc.pDatatype = const_cast<LPSTR>("RAW");
        if (::StartDocPrinterA(m_printer, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
            ::ClosePrinter(m_printer);
            // The printer was opened but no document started, so the handle is released here; a
            // later OpenJob would overwrite it.
            m_printer = nullptr;
            return false;
        }
        return true;
    }
    void WritePage(const uint8_t* bytes, uint32_t count) override
    {
        if (!m_printer)
            return;
        DWORD written = 0;
        ::StartPagePrinter(m_printer);
        ::WritePrinter(m_printer, const_cast<uint8_t*>(bytes), count, &written);
        ::EndPagePrinter(m_printer);
    }
    void EndJob() override
    {
        // Reached from the router and again from the destructor; the null handle turns the second
        // call into a no-op.
        if (!m_printer)
            return;
        ::EndDocPrinter(m_printer);
        ::ClosePrinter(m_printer);
        m_printer = nullptr;
    }

private:
    std::string m_name;
    HANDLE m_printer;
};

}  // namespace

CInSessionRecords::CInSessionRecords(IInSessionFrame* frame, const std::string& printerName)
    : m_frame(frame), m_pane(nullptr), m_spooler(printerName.empty() ? nullptr : new CRawPrinter(printerName)),
      m_formatsSet(0)
{
}

CInSessionRecords::~CInSessionRecords() { delete m_spooler; }

bool CInSessionRecords::OnDisplayOrders(const uint8_t* bytes, uint32_t count)
{
    // Orders without a pane count as accepted, because false would break the record stream. With a
    // pane, false needs both a failed call and a damaged pane.
    if (!m_pane)
        return true;
    // A damaged pane has told the session already and replays nothing more.
    return m_pane->ProcessOrders(bytes, (int)count) == 1 || !m_pane->IsDamaged();
}

void CInSessionRecords::OnTransferData(const uint8_t* bytes, uint32_t count)
{
    if (m_frame)
        m_frame->TransferData(bytes, count);
}

void CInSessionRecords::OnHostEnded(uint8_t reason)
{
    if (m_frame)
        m_frame->HostEnded(reason);
}

void CInSessionRecords::OnHostState(int state)
{
    if (m_frame)
        m_frame->SetHostState(state);
}

void CInSessionRecords::OnDisplayShown(bool shown)
{
    if (m_frame)
        m_frame->ShowDisplay(shown);
}

bool CInSessionRecords::OnHostClipboard(const std::vector<HostClipEntry>& entries)
{
    if (!::OpenClipboard(nullptr))
        return false;   // dropped; the list is freed by the caller
    ::EmptyClipboard();
    for (const HostClipEntry& entry : entries) {
        // Registered ids can differ between machines, so the host's number is ignored for named
        // formats and the name is registered here to get the local id.
        UINT format = entry.name.empty() ? entry.format : ::RegisterClipboardFormatA(entry.name.c_str());
        if (format == 0)
            continue;
        // The clipboard needs a movable block. A size of 0 would give one without memory, so an
        // empty entry gets 1 zero byte.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, entry.size ? entry.size : 1);
        if (!block)
            continue;
        if (void* p = ::GlobalLock(block)) {
            if (entry.size)
                std::memcpy(p, entry.data.data(), entry.size);
            ::GlobalUnlock(block);
        }
        // On success the system owns the block and it must not be freed; on failure it is still
        // ours.
        if (::SetClipboardData(format, block))
            ++m_formatsSet;
        else
            ::GlobalFree(block);
    }
    ::CloseClipboard();
    // Told after the clipboard is closed, so the frame can open it itself. It is told even if no
    // format could be set.
    if (m_frame)
        m_frame->HostClipboardArrived();
    return true;
}
