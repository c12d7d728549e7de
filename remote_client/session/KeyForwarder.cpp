/*
 * Turns the key messages of a session into input records for the host and decides what the local
 * window still gets to see. Filter picks the path by mode: whole key messages, or ScanCodes, which
 * writes scan code records. Two bit sets link the steps: m_held is what the user holds, m_told
 * what the host believes is down. While shortcuts stay local, a Ctrl or Alt press is only noted
 * and goes out in front of the next key the host gets, so Alt with a local key need not reach it.
 */
#include "KeyForwarder.h"

#include <cctype>

namespace {

// Windows' own message numbers; KeyMessage passes them on to the host unchanged.
enum : uint32_t {
    kKeyDown = 0x100, kKeyUp = 0x101, kChar = 0x102, kSysKeyDown = 0x104, kSysKeyUp = 0x105, kSysChar = 0x106,
};
enum : uint32_t {
    kVkShift = 0x10, kVkCtrl = 0x11, kVkAlt = 0x12, kVkPause = 0x13, kVkCaps = 0x14, kVkPrior = 0x21,
    kVkDown = 0x28, kVkSnapshot = 0x2C, kVkDelete = 0x2E, kVkF1 = 0x70, kVkF4 = 0x73, kVkF10 = 0x79,
    kVkNumLock = 0x90, kVkScroll = 0x91,
};
enum : uint8_t { kRecordLocks = 2, kRecordScanCode = 3, kRecordKeyMessage = 4, kRecordControl = 0x1F };
const uint8_t kControlReleaseModifiers = 10;
const uint8_t kRelease = 0x80;
const uint8_t kScanLeftShift = 0x2A, kScanRightShift = 0x36;

bool IsUp(uint32_t message) { return message == kKeyUp || message == kSysKeyUp; }
bool IsKey(uint32_t message) { return message == kKeyDown || message == kKeyUp || message == kSysKeyDown || message == kSysKeyUp; }

void Scan(std::vector<uint8_t>& records, const std::vector<uint8_t>& codes)
{
    // Each code byte becomes a record of its own: E0 4B goes out as 03 E0 03 4B.
    for (uint8_t code : codes) {
        records.push_back(kRecordScanCode);
        records.push_back(code);
    }
}

}  // namespace

CKeyForwarder::CKeyForwarder(const std::string& localKeys, bool shortcutsToHost)
    : m_localKeys(localKeys), m_shortcutsToHost(shortcutsToHost), m_mode(kKeysNone), m_held(0), m_told(0),
      m_injected{0, 0, 0, 0}
{
}

std::string CKeyForwarder::MakeLocalKeyList(const std::string& menuLetters)
{
    std::string keys{char(kVkAlt), ' ', char(kVkF4), char(kVkF10)};
    for (char c : menuLetters) {
        // Both cases, because IsLocalKey is asked with virtual keys (upper case) and with kSysChar
        // characters, often lower case.
        keys += char(std::toupper(static_cast<unsigned char>(c)));
        keys += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return keys;
}

std::vector<uint8_t> CKeyForwarder::LockKeysRecord(bool caps, bool num, bool scroll)
{
    // Caps and Scroll on with Num off gives 02 50.
    return {kRecordLocks, uint8_t((caps ? 0x40 : 0) | (num ? 0x20 : 0) | (scroll ? 0x10 : 0))};
}

bool CKeyForwarder::IsLocalKey(uint32_t key) const
{
    // The bound comes first because the cast keeps only the low byte: 0x146 would otherwise match
    // 'F'.
    return key < 0x100 && m_localKeys.find(char(key)) != std::string::npos;
}

std::vector<uint8_t> CKeyForwarder::ReleaseHostModifiers()
{
    std::vector<uint8_t> record;
    // The low three bits are Alt, Ctrl and Shift of either side. A told left Ctrl (0x2002) ends
    // the record with 02 20.
    if (m_told & 7) {
        record = {kRecordControl, 3, 0, kControlReleaseModifiers, uint8_t(m_told & 0xFF), uint8_t(m_told >> 8)};
    }
    m_told = 0;
    return record;
}

std::vector<uint8_t> CKeyForwarder::Deactivated()
{
    std::vector<uint8_t> record = ReleaseHostModifiers();
    m_held = 0;
    for (uint32_t& n : m_injected)
        n = 0;
    return record;
}

void CKeyForwarder::KeyMessage(const KeyInput& key, KeyOutcome& out) const
{
    // Nine bytes, low byte first in each number: the character 'a' (0x102, 0x61) starts 04 02 01
    // 61 00, then come the four bytes of lParam.
    out.records.push_back(kRecordKeyMessage);
    out.records.push_back(uint8_t(key.message));
    out.records.push_back(uint8_t(key.message >> 8));
    out.records.push_back(uint8_t(key.wParam));
    out.records.push_back(uint8_t(key.wParam >> 8));
    for (int i = 0; i < 4; ++i)
        out.records.push_back(uint8_t(key.lParam >> (8 * i)));
}

KeyOutcome CKeyForwarder::Filter(const KeyInput& key)
{
    KeyOutcome out;
    if (key.message == kChar) {
        if (m_mode == kKeysMessages)
            KeyMessage(key, out);
        out.swallow = true;
        return out;
    }
    if (key.message == kSysChar) {
        // Left to the framework, so that Alt with a menu letter can act locally.
        if (!m_shortcutsToHost && IsLocalKey(key.wParam))
            return out;
        if (m_mode == kKeysMessages)
            KeyMessage(key, out);
        out.swallow = true;
        return out;
    }
    if (!IsKey(key.message) || m_mode == kKeysNone)
        return out;
    if (m_mode == kKeysMessages) {
        uint32_t vk = key.wParam;
        // Other keys are not forwarded here, since text reaches the host as kChar; releases go out
        // for Shift and Ctrl only. The message is not swallowed.
        bool navDown = !IsUp(key.message) && ((vk >= kVkPrior && vk <= kVkDown) || vk == kVkDelete);
        if (navDown || vk == kVkShift || vk == kVkCtrl)
            KeyMessage(key, out);
        return out;
    }
    return ScanCodes(key);
}

void CKeyForwarder::ModifierUp(uint32_t rightBit, uint32_t leftBit, uint32_t anyMask, uint32_t commonBit, bool right)
{
    uint32_t side = right ? rightBit : leftBit;
    m_held &= ~side;
    m_told &= ~side;
    // The common bit falls only with the last side: from both Ctrl held (0x2202), right up leaves
    // 0x2002, then left up leaves 0.
    if (!(m_held & anyMask)) {
        m_held &= ~commonBit;
        m_told &= ~commonBit;
    }
}

void CKeyForwarder::TellHeldModifiers(uint32_t heldBefore, uint32_t toldBefore, std::vector<uint8_t>& codes)
{
    struct Modifier {
        uint32_t bit, told;
        bool extended;
        uint8_t code;
    } const modifiers[] = {
        {kModLeftCtrl, kModLeftCtrl | kModCtrl, false, 0x1D},
        {kModLeftAlt, kModLeftAlt | kModAlt, false, 0x38},
        {kModRightCtrl, kModRightCtrl | kModCtrl, true, 0x1D},
        {kModRightAlt, kModRightAlt | kModAlt, true, 0x38},
    };
    // Works on the state before the current key, so a modifier's own press is not sent twice. A
    // left Ctrl tapped alone was held but untold: its release sends 1D here and 9D from KeyCodes,
    // and the test of m_held below keeps it from being marked as told.
    for (const Modifier& m : modifiers) {
        if (!(heldBefore & m.bit) || (toldBefore & m.bit))
            continue;
        if (m.extended)
            codes.push_back(0xE0);
        codes.push_back(m.code);
        if (m_held & m.bit)
            m_told |= m.told;
    }
}

void CKeyForwarder::KeyCodes(const KeyInput& key, std::vector<uint8_t>& codes)
{
    uint8_t sc = uint8_t((key.lParam >> 16) & 0x7F);
    bool right = (key.lParam >> 24) & 1;
    uint8_t release = IsUp(key.message) ? kRelease : 0;
    if (key.wParam == kVkSnapshot) {
        // Press and release are written together, because Windows normally reports only the
        // release of this key.
        if (sc)
            codes.insert(codes.end(), {0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA});
        else
            codes.insert(codes.end(), {0x54, 0xD4});
        return;
    }
    if (key.wParam == kVkPause) {
        codes.insert(codes.end(), {0xE1, uint8_t(0x1D | release), uint8_t(0x45 | release)});
        return;
    }
    if (right) {
        switch (sc) {
        case 0x1C: case 0x1D: case 0x35: case 0x38: case 0x46:
            codes.insert(codes.end(), {0xE0, uint8_t(sc | release)});
            break;
        case 0x47: case 0x48: case 0x49: case 0x4B: case 0x4D: case 0x4F: case 0x50: case 0x51: case 0x52: case 0x53:
            // With Num Lock on, E0 2A goes in front, as a PC keyboard does for these keys: Left
            // pressed gives E0 2A E0 4B.
            if (key.numLockOn)
                codes.insert(codes.end(), {0xE0, uint8_t(0x2A | release)});
            codes.insert(codes.end(), {0xE0, uint8_t(sc | release)});
            break;
        // Other extended keys, such as the Windows keys, yield no code, yet ScanCodes still
        // swallows them.
        default:
            break;
        }
        return;
    }
    if (sc)
        codes.push_back(uint8_t(sc | release));
}

KeyOutcome CKeyForwarder::ScanCodes(const KeyInput& key)
{
    KeyOutcome out;
    const uint32_t vk = key.wParam;
    const bool up = IsUp(key.message);
    const bool right = (key.lParam >> 24) & 1;
    const uint8_t sc = uint8_t((key.lParam >> 16) & 0x7F);

    if (vk == kVkCaps || vk == kVkNumLock || vk == kVkScroll) {
        // No scan code goes out for a lock key; the press asks the caller to post the lock state
        // and the framework sees both messages.
        out.postLockKeys = !up;
        return out;
    }
    const bool isCtrl = vk == kVkCtrl, isAlt = vk == kVkAlt;
    if (m_shortcutsToHost && (isCtrl || isAlt)) {
        // Slot 3 is right Ctrl. Each press, repeats included, orders one injected release and
        // counts it; that many releases are then swallowed as ours without telling the host. After
        // three presses the fourth release is the user's.
        uint32_t& counter = m_injected[(right ? 2 : 0) + (isCtrl ? 1 : 0)];
        if (!up) {
            ++counter;
            out.injected.push_back(InjectedRelease{uint8_t(vk), right});
        } else if (counter > 0) {
            --counter;   // our own injected release
            out.swallow = true;
            return out;
        }
    }
    if (!m_shortcutsToHost) {
        // With Ctrl held as well, which is how Windows reports AltGr, the key belongs to the host.
        if ((m_held & kModAlt) && !(m_held & kModCtrl) && IsLocalKey(vk)) {
            if (!isAlt) {
                out.asSystemKey = true;
                // Alt is forgotten and the host's modifiers released now, so the host does not
                // keep Alt down if its release is never seen here.
                m_held &= ~(kModAlt | kModRightAlt | kModLeftAlt);
                out.records = ReleaseHostModifiers();
                return out;
            }
            // Alt pressed and let go without a key for the host: it was never told, so it hears
            // nothing.
            if (up && !(m_told & kModAlt)) {
                m_held &= ~(kModAlt | kModRightAlt | kModLeftAlt);
                out.swallow = true;
                return out;
            }
        } else if (vk == kVkF10 || vk == kVkF1) {
            return out;
        }
    }

    // Taken before the bits change: the steps below compare against what held when the key
    // arrived.
    const uint32_t heldBefore = m_held, toldBefore = m_told;
    const bool ctrlShift = (m_held & (kModCtrl | kModShift)) == (kModCtrl | kModShift);
    std::vector<uint8_t> codes;
    out.swallow = true;
    if (!up) {
        if (isCtrl || isAlt) {
            m_held |= isCtrl ? (right ? kModRightCtrl | kModCtrl : kModLeftCtrl | kModCtrl)
                             : (right ? kModRightAlt | kModAlt : kModLeftAlt | kModAlt);
            if (!m_shortcutsToHost)
                return out;   // told to the host with the next key
            // Sent now, so told now: released with the others on deactivation.
            m_told |= m_held & (isCtrl ? kModRightCtrl | kModLeftCtrl | kModCtrl : kModRightAlt | kModLeftAlt | kModAlt);
        } else if (vk == kVkShift) {
            uint32_t bits = sc == kScanLeftShift ? kModLeftShift | kModShift : kModRightShift | kModShift;
            m_held |= bits;
            m_told |= bits;
        } else if ((vk == 'F' || vk == 'S') && ctrlShift) {
            // The press is swallowed without effect; the release does the switching, so key repeat
            // cannot toggle it again and again.
            return out;
        }
    } else {
        if (isCtrl) {
            ModifierUp(kModRightCtrl, kModLeftCtrl, kModRightCtrl | kModLeftCtrl, kModCtrl, right);
        } else if (isAlt) {
            ModifierUp(kModRightAlt, kModLeftAlt, kModRightAlt | kModLeftAlt, kModAlt, right);
        } else if ((vk == 'F' || vk == 'S') && ctrlShift) {
            (vk == 'F' ? out.toggleFullScreen : out.toggleScale) = true;
            return out;
        } else if (vk == kVkShift) {
            // The first release counts for both Shifts, so the other one's release goes too: left
            // up with right held sends B6, then AA.
            if (sc == kScanLeftShift && (m_held & kModRightShift))
                codes.push_back(0xB6);
            else if (sc == kScanRightShift && (m_held & kModLeftShift))
                codes.push_back(0xAA);
            m_held &= ~(kModShift | kModRightShift | kModLeftShift);
            m_told &= ~(kModShift | kModRightShift | kModLeftShift);
        }
    }
    // Untold modifiers must precede the key they modify.
    TellHeldModifiers(heldBefore, toldBefore, codes);
    KeyCodes(key, codes);
    Scan(out.records, codes);
    return out;
}
