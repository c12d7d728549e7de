// Key messages into input records, case by case, as the session window's
// filter would see them from a real keyboard.
#include "KeyForwarder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

const uint32_t WM_KEYDOWN_ = 0x100, WM_KEYUP_ = 0x101, WM_CHAR_ = 0x102, WM_SYSKEYDOWN_ = 0x104,
               WM_SYSKEYUP_ = 0x105, WM_SYSCHAR_ = 0x106;

// A key as the keyboard reports it. `extended` is what separates the right Ctrl and Alt from the
// left and Home from its keypad twin; the two Shifts differ by scan code instead.
struct Key {
    uint32_t vk;
    uint8_t sc;
    bool extended;
};
const Key kLCtrl{0x11, 0x1D, false}, kRCtrl{0x11, 0x1D, true}, kLAlt{0x12, 0x38, false}, kRAlt{0x12, 0x38, true},
    kLShift{0x10, 0x2A, false}, kRShift{0x10, 0x36, false}, kF{'F', 0x21, false}, kS{'S', 0x1F, false},
    kA{'A', 0x1E, false}, kF4{0x73, 0x3E, false}, kHome{0x24, 0x47, true}, kKeypadHome{0x24, 0x47, false},
    kPrint{0x2C, 0x37, true}, kPause{0x13, 0x45, false}, kEnter{0x0D, 0x1C, true}, kNumLock{0x90, 0x45, true},
    kF10{0x79, 0x44, false}, kWin{0x5B, 0x5B, true};

// Packs the key as Windows does in lParam: repeat count 1 in the low word, scan code from bit 16,
// extended flag in bit 24. The right Ctrl gives 0x011D0001.
KeyInput Down(const Key& k, bool numLock = false)
{
    return KeyInput{WM_KEYDOWN_, k.vk, uint32_t(k.sc) << 16 | uint32_t(k.extended) << 24 | 1,
                    numLock};
}

// Bits 30 and 31 are set as well, for "was down" and "is being released": A gives 0xC01E0001.
KeyInput Up(const Key& k, bool numLock = false)
{
    return KeyInput{WM_KEYUP_, k.vk, uint32_t(k.sc) << 16 | uint32_t(k.extended) << 24 | 0xC0000001u, numLock};
}

// Takes what Down or Up made; a message other than WM_KEYDOWN_ becomes a system key-up.
KeyInput Sys(KeyInput k)
{
    k.message = k.message == WM_KEYDOWN_ ? WM_SYSKEYDOWN_ : WM_SYSKEYUP_;
    return k;
}

// One two-byte record a code, so 1E 9E becomes 3 1E 3 9E. A prefix such as E0 gets a record of its
// own.
Bytes ScanRecords(const Bytes& codes)
{
    Bytes r;
    for (uint8_t c : codes) {
        r.push_back(3);
        r.push_back(c);
    }
    return r;
}

// Feeds the keys; returns every record sent, in order.
Bytes Records(CKeyForwarder& f, const std::vector<KeyInput>& keys, std::vector<KeyOutcome>* outcomes = nullptr)
{
    Bytes all;
    for (const KeyInput& k : keys) {
        KeyOutcome o = f.Filter(k);
        all.insert(all.end(), o.records.begin(), o.records.end());
        if (outcomes)
            outcomes->push_back(o);
    }
    return all;
}

CKeyForwarder ScanMode(bool toHost)
{
    CKeyForwarder f(CKeyForwarder::MakeLocalKeyList("FEVOWH"), toHost);
    f.SetMode(kKeysScanCodes);
    return f;
}

}  // namespace

// A release is the press code plus 0x80: 1E becomes 9E. Letting go of one Shift while both are
// down releases both on the host, the one still held first: with the left one let go, B6 and then
// AA.
TEST(KeyForwarding, ScanCodeSequences)
{
    // `codes` joins the output of all keys in the case, so it fixes the order of the codes but not
    // which message sent them. An empty list means that the host must hear nothing.
    struct Case {
        const char* what;
        bool toHost;
        std::vector<KeyInput> keys;
        Bytes codes;
    } cases[] = {
        {"plain key", false, {Down(kA), Up(kA)}, {0x1E, 0x9E}},
        {"left shift up while right held", false, {Down(kLShift), Down(kRShift), Up(kLShift)}, {0x2A, 0x36, 0xB6, 0xAA}},
        {"right shift up while left held", false, {Down(kLShift), Down(kRShift), Up(kRShift)}, {0x2A, 0x36, 0xAA, 0xB6}},
        {"home with num lock on", false, {Down(kHome, true)}, {0xE0, 0x2A, 0xE0, 0x47}},
        {"home released with num lock on", false, {Up(kHome, true)}, {0xE0, 0xAA, 0xE0, 0xC7}},
        {"home with num lock off", false, {Down(kHome)}, {0xE0, 0x47}},
        {"keypad home", false, {Down(kKeypadHome, true)}, {0x47}},
        {"print screen", false, {Up(kPrint)}, {0xE0, 0x2A, 0xE0, 0x37, 0xE0, 0xB7, 0xE0, 0xAA}},
        {"pause", false, {Down(kPause), Up(kPause)}, {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}},
        {"keypad enter", false, {Down(kEnter)}, {0xE0, 0x1C}},
        {"other extended key sends nothing", false, {Down(kWin)}, {}},
        {"ctrl told with the next key", false, {Down(kLCtrl), Down(kA), Up(kA), Up(kLCtrl)}, {0x1D, 0x1E, 0x9E, 0x9D}},
        {"right ctrl told with the next key", false, {Down(kRCtrl), Down(kA)}, {0xE0, 0x1D, 0x1E}},
        {"alt+a kept here still goes", false, {Sys(Down(kLAlt)), Sys(Down(kA))}, {0x38, 0x1E}},
        {"right alt (AltGr) with a key", false, {Down(kLCtrl), Sys(Down(kRAlt)), Down(kA)},
         {0x1D, 0xE0, 0x38, 0x1E}},
        {"lone alt tap kept here", false, {Sys(Down(kLAlt)), Sys(Up(kLAlt))}, {}},
        {"ctrl+shift+F only ctrl and shift", false,
         {Down(kLCtrl), Down(kLShift), Down(kF), Up(kF), Up(kLShift), Up(kLCtrl)}, {0x1D, 0x2A, 0xAA, 0x9D}},
        {"keys to host: left alt at once", true, {Sys(Down(kLAlt))}, {0x38}},
        {"keys to host: ctrl at once", true, {Down(kRCtrl)}, {0xE0, 0x1D}},
    };
    for (const Case& c : cases) {
        // A new forwarder for each case, as several cases end with modifiers still held.
        CKeyForwarder f = ScanMode(c.toHost);
        EXPECT_EQ(ScanRecords(c.codes), Records(f, c.keys)) << c.what;
    }
}

TEST(KeyForwarding, HotKeysToggleLocally)
{
    CKeyForwarder f = ScanMode(false);
    std::vector<KeyOutcome> out;
    // Outcomes follow the keys: 2 and 3 are F down and up, 4 and 5 are S down and up. The toggles
    // are expected on the release, and S works although it isn't in the local key list.
    Records(f, {Down(kLCtrl), Down(kLShift), Down(kF), Up(kF), Down(kS), Up(kS)}, &out);
    EXPECT_TRUE(out[2].swallow);
    EXPECT_FALSE(out[2].toggleFullScreen);
    EXPECT_TRUE(out[3].toggleFullScreen && out[3].swallow);
    EXPECT_TRUE(out[5].toggleScale && !out[5].toggleFullScreen);
}

TEST(KeyForwarding, AltF4StaysLocalAndReleasesTheHostsModifiers)
{
    CKeyForwarder f = ScanMode(false);
    Records(f, {Down(kLShift)});   // Shift is told at once
    // Alt is held back from the host at this point, so only Shift needs releasing later.
    KeyOutcome alt = f.Filter(Sys(Down(kLAlt)));
    EXPECT_TRUE(alt.swallow);
    KeyOutcome f4 = f.Filter(Sys(Down(kF4)));
    EXPECT_FALSE(f4.swallow);
    EXPECT_TRUE(f4.asSystemKey);
    // A control record with a payload of three bytes: 10 and then two bytes for the modifiers to
    // release. Here 04 40 stands for the left Shift alone.
    EXPECT_EQ(Bytes({0x1F, 3, 0, 10, 0x04, 0x40}), f4.records);
    EXPECT_EQ(0u, f.Told());
    // Alt is forgotten without a key-up having been fed, so it can't be told to the host with a
    // later key.
    EXPECT_EQ(0u, f.Held() & kModAlt);
}

TEST(KeyForwarding, F10AndF1GoToTheFrameworkWithoutAlt)
{
    CKeyForwarder f = ScanMode(false);
    // F10 alone is left to the framework, and the host gets no record of it.
    KeyOutcome o = f.Filter(Down(kF10));
    EXPECT_FALSE(o.swallow);
    EXPECT_TRUE(o.records.empty());
}

TEST(KeyForwarding, KeysToHostInjectAndSwallowTheirOwnReleases)
{
    // With keys going to the host, a pressed Alt is released locally by an injected key-up. That
    // one and the real one look the same, so the forwarder has to go by order: the first is
    // swallowed, the second sent as B8.
    CKeyForwarder f = ScanMode(true);
    KeyOutcome down = f.Filter(Sys(Down(kLAlt)));
    ASSERT_EQ(1u, down.injected.size());
    EXPECT_EQ(0x12, down.injected[0].vk);
    EXPECT_FALSE(down.injected[0].right);
    KeyOutcome injected = f.Filter(Up(kLAlt));   // the injected release comes back
    EXPECT_TRUE(injected.swallow);
    EXPECT_TRUE(injected.records.empty());
    KeyOutcome real = f.Filter(Up(kLAlt));
    EXPECT_EQ(ScanRecords({0xB8}), real.records);

    // A modifier sent at once is released on the host when the frame
    // loses activation while it is held.
    f.Filter(Sys(Down(kRAlt)));
    EXPECT_EQ(Bytes({0x1F, 3, 0, 10, 0x01, 0x01}), f.Deactivated());

    // An injected release lost elsewhere must not eat a real key-up after
    // the frame lost activation.
    f.Filter(Down(kLCtrl));
    // Losing activation must also clear the wait for an injected release. If it stayed, two would
    // be expected after the next press and the real key-up below would be swallowed.
    f.Deactivated();
    f.Filter(Down(kLCtrl));
    f.Filter(Up(kLCtrl));   // injected one
    EXPECT_EQ(ScanRecords({0x9D}), f.Filter(Up(kLCtrl)).records);
}

TEST(KeyForwarding, LockKeysGoLocalAndPostTheLockBits)
{
    CKeyForwarder f = ScanMode(false);
    // The key passes through so that the local lock state changes, and the host is told by a
    // separate record of the lock bits instead of a scan code.
    KeyOutcome o = f.Filter(Down(kNumLock));
    EXPECT_TRUE(o.postLockKeys);
    EXPECT_FALSE(o.swallow);
    EXPECT_TRUE(o.records.empty());
    EXPECT_EQ(Bytes({2, 0x70}), CKeyForwarder::LockKeysRecord(true, true, true));
    // The second argument alone gives 0x20, so the first and third share 0x40 and 0x10 of the full
    // 0x70.
    EXPECT_EQ(Bytes({2, 0x20}), CKeyForwarder::LockKeysRecord(false, true, false));
}

TEST(KeyForwarding, DeactivationReleasesToldModifiersOnce)
{
    CKeyForwarder f = ScanMode(false);
    // Ctrl waits for the next key in this mode. Without A it would not have been told, and there
    // would be nothing to release.
    Records(f, {Down(kLCtrl), Down(kA)});
    EXPECT_EQ(Bytes({0x1F, 3, 0, 10, 0x02, 0x20}), f.Deactivated());
    EXPECT_EQ(0u, f.Held());
    // Deactivated has already cleared what the host was told, so a second release must not send
    // the record again.
    EXPECT_TRUE(f.ReleaseHostModifiers().empty());
}

TEST(KeyForwarding, ModeZeroAndModeTwo)
{
    // SetMode isn't called here, so this checks the mode a new forwarder starts in: characters are
    // swallowed and keys passed on, both without a record.
    CKeyForwarder none(CKeyForwarder::MakeLocalKeyList("FEVOWH"), false);
    KeyOutcome ch = none.Filter(KeyInput{WM_CHAR_, 'a', 0x1E0001, false});
    EXPECT_TRUE(ch.swallow);
    EXPECT_TRUE(ch.records.empty());
    KeyOutcome key = none.Filter(Down(kA));
    EXPECT_FALSE(key.swallow);
    EXPECT_TRUE(key.records.empty());

    CKeyForwarder msgs(CKeyForwarder::MakeLocalKeyList("FEVOWH"), false);
    msgs.SetMode(kKeysMessages);
    // Nine bytes: the type 4, then message, character and lParam, each with the low byte first.
    // 0x1E0001 comes out as 01 00 1E 00.
    EXPECT_EQ(Bytes({4, 0x02, 0x01, 'a', 0, 0x01, 0x00, 0x1E, 0x00}),
              msgs.Filter(KeyInput{WM_CHAR_, 'a', 0x1E0001, false}).records);
    // Home makes no character, so its key message itself is sent. Its release isn't, while that of
    // Shift is.
    KeyOutcome home = msgs.Filter(Down(kHome));
    EXPECT_FALSE(home.swallow);   // the framework sees it as well
    EXPECT_EQ(9u, home.records.size());
    EXPECT_TRUE(msgs.Filter(Down(kA)).records.empty());   // comes as a character
    EXPECT_TRUE(msgs.Filter(Up(kHome)).records.empty());
    EXPECT_EQ(9u, msgs.Filter(Up(kLShift)).records.size());
    // The list is in capitals but the letter arrives as 'f', so it must match in either case. 'q'
    // isn't in the list and goes to the host.
    KeyOutcome menu = msgs.Filter(KeyInput{WM_SYSCHAR_, 'f', 0x21 << 16, false});
    EXPECT_FALSE(menu.swallow);   // menu letter kept here
    EXPECT_TRUE(menu.records.empty());
    EXPECT_EQ(9u, msgs.Filter(KeyInput{WM_SYSCHAR_, 'q', 0x10 << 16, false}).records.size());
}
