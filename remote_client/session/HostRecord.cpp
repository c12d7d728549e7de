/*
 * Cuts a byte stream into typed records with a state machine that can pause after any byte and
 * resume in the next Feed. The table entry of a type decides whether a length follows and how wide
 * it is. The payload is gathered in one buffer and handed to the entry's handler when complete.
 * The first failure stays set and stops all further parsing.
 */
#include "HostRecord.h"

#include <cstring>

const char* HostRecordStatusText(HostRecordStatus status)
{
    switch (status) {
    case kRecordOk: return "ok";
    case kRecordTooLong: return "host record longer than the record buffer";
    case kRecordEmpty: return "host control or print record without payload";
    case kRecordShort: return "host record shorter than its layout";
    case kRecordNameOverrun: return "host clipboard format name runs past its record";
    case kRecordRefused: return "host record refused";
    }
    return "host record fault";
}

CRecordParser::CRecordParser(const HostRecordEntry* table, void* context, uint32_t bufferSize)
    : m_table(table), m_context(context), m_bufferSize(bufferSize), m_buffer(new uint8_t[bufferSize]),
      m_payloadLength(0), m_wanted(0), m_write(0), m_state(kType), m_type(0), m_entry(nullptr),
      m_status(kRecordOk), m_failedType(0)
{
}

CRecordParser::~CRecordParser() { delete[] m_buffer; }

void CRecordParser::Fail(HostRecordStatus status)
{
    m_status = status;
    m_failedType = m_type;
}

void CRecordParser::BeginPayload(uint32_t length)
{
    // Checked before anything is copied: the copy in Feed relies on m_wanted never exceeding the
    // buffer.
    if (length > m_bufferSize) {
        Fail(kRecordTooLong);
        return;
    }
    m_payloadLength = length;
    m_wanted = length;
    m_write = 0;
    m_state = kPayload;
    // An empty payload is complete at once: nothing waits for a next byte.
    if (length == 0)
        Dispatch();
}

void CRecordParser::Dispatch()
{
    // The handler sees the shared buffer, which the next payload overwrites, so it must copy what
    // it keeps. Without a handler the record is consumed and dropped.
    m_state = kType;
    if (m_entry->handler) {
        HostRecordStatus status = m_entry->handler(m_buffer, m_payloadLength, m_context);
        if (status != kRecordOk)
            Fail(status);
    }
}

int CRecordParser::Feed(const uint8_t* bytes, size_t count)
{
    size_t at = 0;
    while (at < count && m_status == kRecordOk) {
        switch (m_state) {
        case kType:
            m_type = bytes[at++];
            // Types above 31 share the last entry, so type 200 uses entry 32.
            m_entry = &m_table[m_type > 31 ? 32 : m_type];
            switch (m_entry->kind) {
            case HostRecordEntry::kFixed: BeginPayload(m_entry->fixedLength); break;
            case HostRecordEntry::kLength8: m_state = kLen8; break;
            case HostRecordEntry::kLength16: m_state = kLenLow; break;
            default:
                m_payloadLength = 0;
                Dispatch();
                break;
            }
            break;
        case kLen8:
            BeginPayload(bytes[at++]);
            break;
        case kLenLow:
            // The low byte waits here for the high one: 0x10 followed by 0x02 makes 0x0210, or
            // 528.
            m_payloadLength = bytes[at++];
            m_state = kLenHigh;
            break;
        case kLenHigh:
            BeginPayload(m_payloadLength | uint32_t(bytes[at++]) << 8);
            break;
        case kPayload: {
            // Takes the smaller of what is at hand and what is missing. A 100-byte payload
            // arriving as 60 and 40 is dispatched in the second call.
            size_t n = count - at < m_wanted ? count - at : m_wanted;
            std::memcpy(m_buffer + m_write, bytes + at, n);
            m_write += uint32_t(n);
            m_wanted -= uint32_t(n);
            at += n;
            if (m_wanted == 0)
                Dispatch();
            break;
        }
        }
    }
    return m_status == kRecordOk ? 1 : 0;
}
