// The host's record stream, inside the link's messages: u8 type, then for
// the types that carry one a u16 length (low byte first) and the payload.
// Records may span messages. Portable: the in-session thread feeds it and
// the handlers act on the records.
#pragma once

#include <cstddef>
#include <cstdint>

enum HostRecordType : uint8_t {
    kHostRecordPrint = 25,
    kHostRecordOrders = 26,
    kHostRecordIgnored = 29,
    kHostRecordTransfer = 30,
    kHostRecordControl = 31,
};

// What a handler made of its record. Anything but kRecordOk breaks the
// stream: the parser takes no more bytes and the session ends.
enum HostRecordStatus {
    kRecordOk = 0,
    kRecordTooLong,          // declared length beyond the parser's buffer
    kRecordEmpty,            // a control or print record without payload
    kRecordShort,            // a payload shorter than its layout
    kRecordNameOverrun,      // a clipboard format name running past its record
    kRecordRefused,          // a handler refused the content (e.g. broken orders)
};

const char* HostRecordStatusText(HostRecordStatus status);

typedef HostRecordStatus (*HostRecordHandler)(const uint8_t* payload, uint32_t length, void* context);

struct HostRecordEntry {
    enum Kind : uint8_t { kNone = 0, kFixed = 1, kLength8 = 2, kLength16 = 3 };
    uint8_t kind;
    uint32_t fixedLength;
    HostRecordHandler handler;
};

enum { kHostRecordTableSize = 33, kHostRecordBufferSize = 8192 };

class CRecordParser
{
public:
    // `table` has kHostRecordTableSize entries: types 0-31, then one for
    // every type above 31.
    CRecordParser(const HostRecordEntry* table, void* context, uint32_t bufferSize = kHostRecordBufferSize);
    ~CRecordParser();
    CRecordParser(const CRecordParser&) = delete;
    CRecordParser& operator=(const CRecordParser&) = delete;

    // Returns 1 when every byte was taken, 0 once the stream is broken (a
    // length beyond the buffer or a record its handler refused); after
    // that it takes nothing more and Status() says why.
    int Feed(const uint8_t* bytes, size_t count);
    HostRecordStatus Status() const { return m_status; }
    uint8_t FailedType() const { return m_failedType; }

private:
    enum State { kType = 0, kPayload = 1, kLen8 = 2, kLenLow = 3, kLenHigh = 4 };
    void BeginPayload(uint32_t length);
    void Dispatch();
    void Fail(HostRecordStatus status);

    const HostRecordEntry* m_table;
    void* m_context;
    uint32_t m_bufferSize;
    uint8_t* m_buffer;
    uint32_t m_payloadLength;
    uint32_t m_wanted;
    uint32_t m_write;
    State m_state;
    uint8_t m_type;
    const HostRecordEntry* m_entry;
    HostRecordStatus m_status;
    uint8_t m_failedType;
};
