// The host's records applied on this computer: display orders to the
// session pane, the host's clipboard to the local clipboard, remote print
// jobs to the printer the settings name (never another one). What the
// session frame does with host state and the host's end goes to its
// IInSessionFrame. Runs on the thread that owns the pane.
#pragma once

#include "HostRecordRouter.h"
#include "WinTerm.h"

#include <string>

// What the records need of the session frame.
class IInSessionFrame {
public:
    virtual ~IInSessionFrame() {}
    virtual void HostEnded(BYTE reason) = 0;
    virtual void SetHostState(int state) = 0;
    virtual void ShowDisplay(bool shown) = 0;
    virtual void TransferData(const BYTE* bytes, UINT count) = 0;
    virtual void HostClipboardArrived() = 0;   // clears "waiting for the host's clipboard"
};

class CInSessionRecords : public IHostRecordSink
{
public:
    // `printerName` from the print settings; empty: print records dropped.
    CInSessionRecords(IInSessionFrame* frame, const std::string& printerName);
    ~CInSessionRecords() override;

    void SetPane(CWinTerm* pane) { m_pane = pane; }
    size_t ClipboardFormatsSet() const { return m_formatsSet; }

    bool OnDisplayOrders(const uint8_t* bytes, uint32_t count) override;
    void OnTransferData(const uint8_t* bytes, uint32_t count) override;
    void OnHostEnded(uint8_t reason) override;
    void OnHostState(int state) override;
    void OnDisplayShown(bool shown) override;
    bool OnHostClipboard(const std::vector<HostClipEntry>& entries) override;
    IHostSpooler* Spooler() override { return m_spooler; }

private:
    IInSessionFrame* m_frame;
    CWinTerm* m_pane;
    IHostSpooler* m_spooler;
    size_t m_formatsSet;
};
