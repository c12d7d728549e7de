// What the session window does with a key message while a session runs:
// the input records for the host (lock bits, scan codes, key messages), the
// local releases to inject, and whether the framework still sees the key.
// Portable: the window's filter only reads the key states and acts on the
// outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum KeyboardMode { kKeysNone = 0, kKeysScanCodes = 1, kKeysMessages = 2 };

// Modifier bits, held and told to the host.
enum : uint32_t {
    kModAlt = 0x1, kModCtrl = 0x2, kModShift = 0x4,
    kModRightAlt = 0x100, kModRightCtrl = 0x200, kModRightShift = 0x400,
    kModLeftAlt = 0x1000, kModLeftCtrl = 0x2000, kModLeftShift = 0x4000,
};

struct KeyInput {
    uint32_t message;   // WM_KEYDOWN .. WM_SYSCHAR
    uint32_t wParam;    // virtual key or character
    uint32_t lParam;    // repeat count, scan code, extended bit, transition
    bool numLockOn;     // the local Num Lock toggle
};

// A local key release to inject so this computer never sees a modifier held.
struct InjectedRelease {
    uint8_t vk;        // 0x12 Alt, 0x11 Ctrl
    bool right;
};

struct KeyOutcome {
    bool swallow = false;          // the framework does not see the message
    bool asSystemKey = false;      // the framework sees it as a system key message
    bool postLockKeys = false;
    bool toggleFullScreen = false;
    bool toggleScale = false;
    std::vector<uint8_t> records;  // for the pane's send buffer, in order
    std::vector<InjectedRelease> injected;
};

class CKeyForwarder
{
public:
    // `localKeys`: the keys kept here with Alt (Alt, space, F4, F10 and the
    // menu letters); see MakeLocalKeyList.
    CKeyForwarder(const std::string& localKeys, bool shortcutsToHost);

    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    void SetShortcutsToHost(bool toHost) { m_shortcutsToHost = toHost; }
    bool ShortcutsToHost() const { return m_shortcutsToHost; }

    KeyOutcome Filter(const KeyInput& key);

    // Control record 10 with the told modifier bits when any of Alt, Ctrl,
    // Shift was told; clears the told bits. Empty when nothing was told.
    std::vector<uint8_t> ReleaseHostModifiers();
    // Losing activation: the host's modifiers released, nothing held, and
    // the injected-release counters reset so a lost injected event cannot
    // swallow a later real key-up.
    std::vector<uint8_t> Deactivated();

    uint32_t Held() const { return m_held; }
    uint32_t Told() const { return m_told; }

    static std::vector<uint8_t> LockKeysRecord(bool caps, bool num, bool scroll);
    // Alt, space, F4, F10, then each menu letter in upper and lower case.
    static std::string MakeLocalKeyList(const std::string& menuLetters);

private:
    KeyOutcome ScanCodes(const KeyInput& key);
    void KeyMessage(const KeyInput& key, KeyOutcome& out) const;
    bool IsLocalKey(uint32_t key) const;
    void ModifierUp(uint32_t rightBit, uint32_t leftBit, uint32_t anyMask, uint32_t commonBit, bool right);
    void TellHeldModifiers(uint32_t heldBefore, uint32_t toldBefore, std::vector<uint8_t>& codes);
    static void KeyCodes(const KeyInput& key, std::vector<uint8_t>& codes);

    std::string m_localKeys;
    bool m_shortcutsToHost;
    int m_mode;
    uint32_t m_held;
    uint32_t m_told;
    uint32_t m_injected[4];   // left Alt, left Ctrl, right Alt, right Ctrl
};
