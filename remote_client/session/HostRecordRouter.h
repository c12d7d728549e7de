// What the host's records mean: the record table, control records, the
// host's clipboard as it arrives, and remote print jobs. Portable: the
// clipboard, the spooler and the session window are reached through
// IHostRecordSink, so native tests drive every record class.
#pragma once

#include "HostRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One clipboard format the host sent, kept until the commit.
struct HostClipEntry {
    uint32_t format = 0;        // the host's id; 0xC000 and up for registered names
    uint32_t size = 0;
    std::string name;           // registered name, empty for predefined formats
    std::vector<uint8_t> data;  // zero-filled to `size` when allocated
    uint32_t received = 0;
    bool refused = false;       // kept out of the local clipboard (see AllowedHostFormat)
};

// The printer side of remote printing (the spooler in the real program).
class IHostSpooler {
public:
    virtual ~IHostSpooler() {}
    virtual bool OpenJob() = 0;    // the printer the settings name; false drops the record
    virtual void WritePage(const uint8_t* bytes, uint32_t count) = 0;
    virtual void EndJob() = 0;
};

class IHostRecordSink {
public:
    virtual ~IHostRecordSink() {}
    virtual bool OnDisplayOrders(const uint8_t* bytes, uint32_t count) = 0;   // false: orders refused
    virtual void OnTransferData(const uint8_t* bytes, uint32_t count) = 0;
    virtual void OnHostEnded(uint8_t reason) = 0;
    virtual void OnHostState(int state) = 0;                  // 0, 1 or 2
    virtual void OnDisplayShown(bool shown) = 0;
    // The committed clipboard: entries not refused, in order. Returns
    // whether the clipboard took them (either way they are freed).
    virtual bool OnHostClipboard(const std::vector<HostClipEntry>& entries) = 0;
    virtual IHostSpooler* Spooler() = 0;                      // null: print records dropped
};

// Only plain memory formats reach the local clipboard: handle formats
// (bitmaps, palettes, metafiles, GDI objects) would be raw bytes posing as
// handles, and file lists would offer paths of the host's choosing to a paste.
bool AllowedHostFormat(uint32_t format, const std::string& name);

class CHostRecordRouter
{
public:
    enum { kMaxClipSize = 16 * 1024 * 1024 };

    explicit CHostRecordRouter(IHostRecordSink& sink);
    ~CHostRecordRouter();

    // Feeds the host's bytes; false once the stream is broken.
    bool Feed(const uint8_t* bytes, size_t count) { return m_parser.Feed(bytes, count) != 0; }
    HostRecordStatus Status() const { return m_parser.Status(); }
    bool HostEnded() const { return m_hostEnded; }
    const std::vector<HostClipEntry>& PendingClipboard() const { return m_clip; }
    bool PrintJobOpen() const { return m_printOpen; }
    void EndPrintJob();

private:
    static void InitRecordTable(HostRecordEntry* table);
    static HostRecordStatus OnPrint(const uint8_t* p, uint32_t n, void* context);
    static HostRecordStatus OnOrders(const uint8_t* p, uint32_t n, void* context);
    static HostRecordStatus OnTransfer(const uint8_t* p, uint32_t n, void* context);
    static HostRecordStatus OnControl(const uint8_t* p, uint32_t n, void* context);
    HostRecordStatus Clipboard(const uint8_t* p, uint32_t n);
    HostRecordStatus ClipFormat(const uint8_t* p, uint32_t n);
    void ClipData(const uint8_t* bytes, uint32_t count);
    HostRecordStatus Print(const uint8_t* p, uint32_t n);

    IHostRecordSink& m_sink;
    HostRecordEntry m_table[kHostRecordTableSize];
    CRecordParser m_parser;
    std::vector<HostClipEntry> m_clip;
    bool m_hostEnded;
    bool m_printOpen;
    bool m_haveJob;
    uint8_t m_job;
};
