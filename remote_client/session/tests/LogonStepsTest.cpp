// The logon steps against the tests' own host side of the handshake
// (HostLogon), through a scripted channel with a clock of its own.
#include "HostLogon.h"
#include "LogonSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using hostlogon::Bytes;
using hostlogon::Piece;

namespace {

// Stands in for the real link. Bytes queued with Reply are handed out by Read, and whatever the
// steps send is parsed at once into pieces. Each callback leaves a trace in a field that a test
// can check after a step.
struct ScriptChannel : ILogonChannel {
    // Grows at the end only. readAt marks how far the client has read, so comparing the two shows
    // exactly how many bytes were consumed.
    Bytes toClient;
    size_t readAt = 0;
    Bytes fromClient;
    hostlogon::RawReader host;
    std::vector<Piece> pieces;
    // Moves only when a test changes it, so timeouts are exact and no test has to sleep.
    DWORD now = 1000;
    std::vector<UINT> notices;
    std::vector<std::pair<UINT, bool>> statuses;
    bool lost = false;
    // Minus one means the call has not been made, which differs from a call that passed mode 0.
    // controlsOn uses the same convention, with false stored as 0 and true as 1.
    int askedMode = -1;
    int controlsOn = -1;
    BYTE lockKeys = kLockNum;

    // Returns 0 once the queued bytes run out, which is how a silent host looks to the steps. It
    // does not block, so a test can step as often as it likes.
    int Read(BYTE* buffer, int maxCount) override
    {
        int n = 0;
        while (n < maxCount && readAt < toClient.size())
            buffer[n++] = toClient[readAt++];
        return n;
    }
    bool SendBlock(const BYTE* data, int count) override
    {
        fromClient.insert(fromClient.end(), data, data + count);
        host.Feed(data, count);
        // One block may complete several records or none, so the reader is drained until Next
        // reports nothing more. An unfinished record stays in the reader until a later block
        // completes it.
        Piece piece;
        while (host.Next(&piece))
            pieces.push_back(piece);
        return true;
    }
    void ResetDataAvailable() override {}
    void SetConnectionLost() override { lost = true; }
    void Notify(UINT message) override { notices.push_back(message); }
    void AskCallbackChoice(int hostMode) override { askedMode = hostMode; }
    void SetStatus(UINT textId, bool failed) override { statuses.push_back({textId, failed}); }
    void EnableLogonControls(bool on) override { controlsOn = on; }
    BYTE LockKeys() override { return lockKeys; }
    DWORD Now() override { return now; }

    void Reply(const Bytes& bytes) { toClient.insert(toClient.end(), bytes.begin(), bytes.end()); }
    int Count(hostlogon::Kind kind) const
    {
        int n = 0;
        for (const Piece& p : pieces)
            n += p.kind == kind;
        return n;
    }
    bool Noticed(UINT message) const
    {
        return std::find(notices.begin(), notices.end(), message) != notices.end();
    }
    // Falls back to text 0 and not failed when no status was set, so a comparison fails cleanly
    // instead of reading the back of an empty vector.
    std::pair<UINT, bool> LastStatus() const { return statuses.empty() ? std::make_pair(0u, false) : statuses.back(); }
};

SessionParams Params()
{
    SessionParams params;
    // Zeroing first leaves callbacks and encryption off and all strings empty. A test then sets
    // only the fields it is about.
    std::memset(&params, 0, sizeof params);
    std::strcpy(params.computerName, "CLIENTPC");
    params.crcOn = 1;
    params.compressionLevel = 3;
    // 4194304 / 65536 = 64, the cacheUnits value the client options are expected to carry.
    params.bitmapCacheBytes = 4194304;
    params.cachedFontsIndex = 2;
    params.textQuality = 1;
    return params;
}

// Declaration order matters here: members are built top to bottom, and steps is constructed from
// channel and params, so both have to come before it.
struct Fixture {
    ScriptChannel channel;
    SessionParams params = Params();
    CLogonSteps steps{channel, params};
    DWORD fontIds[3] = {0x11111111, 0x22222222, 0x33333333};
    WORD cursors[2] = {0xAAAA, 0xBBBB};

    Fixture(const char* id = "user", const char* password = "secret")
    {
        steps.SetIdentity(id, password);
        steps.SetLocalTables(fontIds, 3, cursors, 2);
    }
    // Runs steps until one ends the logon or the count runs out.
    LogonStepResult Run(int steps_ = 20)
    {
        LogonStepResult result = kStepContinue;
        for (int i = 0; i < steps_ && result == kStepContinue; ++i)
            result = steps.Step();
        return result;
    }
};

TEST(LogonRecords, HelloChecksumForCrcLevelThree)
{
    SessionParams params = Params();
    BYTE hello[kHelloSize];
    BuildHello(params, hello);
    // crcOn 1 plus compression level 3 gives 4, since the other summed fields are zero in Params.
    EXPECT_EQ(4, hello[18]);
    hostlogon::Hello seen = hostlogon::ParseHello(Bytes(hello, hello + kHelloSize));
    EXPECT_TRUE(seen.valid);
    EXPECT_EQ(1, seen.crcOn);
    EXPECT_EQ(3, seen.level);
    params.helloValue = 0x01020304;
    params.encryptionOn = 1;
    BuildHello(params, hello);
    // The earlier 4, plus 1 for encryptionOn, plus the four bytes of helloValue taken singly: 1 +
    // 2 + 3 + 4 = 10. The total is 15, kept to one byte by the mask.
    EXPECT_EQ((4 + 1 + 10) & 0xFF, hello[18]);
    hello[18] ^= 1;
    EXPECT_FALSE(hostlogon::ParseHello(Bytes(hello, hello + kHelloSize)).valid) << "a wrong sum is refused";
}

TEST(LogonRecords, IdAndPasswordAreCutToFifteenAndScrambled)
{
    BYTE record[kLogonRecordSize];
    // Both strings are longer than the field allows: the 20-letter id loses "pqrst" and the
    // 19-character password loses "7890", leaving 15 characters each.
    BuildLogonRecord("CLIENTPC", "abcdefghijklmnopqrst", "PASSWORD-1234567890", record);
    Bytes bytes(record, record + kLogonRecordSize);
    EXPECT_EQ(bytes.end(), std::search(bytes.begin(), bytes.end(), "PASSWORD", "PASSWORD" + 8))
        << "the password does not travel as written";
    hostlogon::Logon logon = hostlogon::ParseLogon(bytes);
    EXPECT_TRUE(logon.valid);
    EXPECT_EQ("CLIENTPC", logon.computerName);
    EXPECT_EQ("abcdefghijklmno", logon.logonId);
    EXPECT_EQ("PASSWORD-123456", logon.password);
}

// A notice of 0 means that no notice is checked for. The ends flag says whether the reply must
// stop the logon thread.
struct HelloCase {
    const char* name;
    Bytes reply;
    bool accepted;
    UINT notice;
    bool ends;
};

TEST(LogonSteps, HelloReplies)
{
    // An answer counts only directly after a single ESC. In ESC ESC ACK the two escapes pair up,
    // so the ACK is plain data and the client stays in the hello state. In the noise row the first
    // 0x06 has no ESC before it and is skipped. NAK 2 ends the logon, while NAK 5 leaves it open
    // for another hello.
    const HelloCase cases[] = {
        {"ESC ACK", {0x1B, 0x06}, true, WM_RC_HELLO_ACCEPTED, false},
        {"ESC ESC ACK", {0x1B, 0x1B, 0x06}, false, 0, false},
        {"noise ESC ACK", {0x41, 0x06, 0x1B, 0x06}, true, WM_RC_HELLO_ACCEPTED, false},
        {"ESC NAK 2", {0x1B, 0x15, 0x02}, false, WM_RC_ENCRYPTION_REQUIRED, true},
        {"ESC NAK 5", {0x1B, 0x15, 0x05}, false, WM_RC_HELLO_REFUSED, false},
    };
    for (const HelloCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.steps.Start(false);
        EXPECT_EQ(kStepContinue, f.steps.Step());
        ASSERT_EQ(1, f.channel.Count(hostlogon::kHello));
        f.channel.Reply(c.reply);
        LogonStepResult result = f.Run(3);
        EXPECT_EQ(c.ends ? kStepEndThread : kStepContinue, result);
        EXPECT_EQ(c.accepted ? kLogonAwaitReply : (c.ends ? kLogonEnded : kLogonHello), f.steps.State());
        // Acceptance makes the client send its logon record within the same few steps, without a
        // further prompt from the host.
        EXPECT_EQ(c.accepted ? 1 : 0, f.channel.Count(hostlogon::kLogon));
        if (c.notice) {
            EXPECT_TRUE(f.channel.Noticed(c.notice));
        }
        if (c.ends) {
            EXPECT_EQ(std::make_pair((UINT)kTextEncryptionRequired, true), f.channel.LastStatus());
        }
    }
}

TEST(LogonSteps, RefusedHelloIsSentAgainAtOnceAndLaterAccepted)
{
    Fixture f;
    f.steps.Start(false);
    f.steps.Step();
    f.channel.Reply(hostlogon::Nak(5));
    f.Run(3);
    // The scripted clock has not moved since the first hello, so the second cannot come from the
    // resend timer. Exactly two also shows that the remaining steps did not keep resending.
    EXPECT_EQ(2, f.channel.Count(hostlogon::kHello)) << "no 5 s wait after a refusal";
    f.channel.Reply(hostlogon::Ack());
    f.Run(3);
    EXPECT_EQ(kLogonAwaitReply, f.steps.State());
}

TEST(LogonSteps, SilentHostGetsSevenHellosFiveSecondsApart)
{
    Fixture f;
    f.steps.Start(false);
    std::vector<DWORD> sentAt;
    // Seven hellos at 5000 ms spacing span 30000 ms, so the 40000 ms limit is reached only if the
    // client fails to give up. The 100 ms tick divides 5000 evenly, which lets the gaps be
    // compared exactly.
    for (int ms = 0; ms < 40000 && !f.channel.lost; ms += 100) {
        size_t before = f.channel.pieces.size();
        f.steps.Step();
        if (f.channel.pieces.size() > before)
            sentAt.push_back(f.channel.now);
        f.channel.now += 100;
    }
    ASSERT_EQ(7u, sentAt.size());
    for (size_t i = 1; i < sentAt.size(); ++i)
        EXPECT_EQ(5000u, sentAt[i] - sentAt[i - 1]);
    EXPECT_TRUE(f.channel.lost);
    EXPECT_TRUE(f.channel.Noticed(WM_RC_HOST_NO_ANSWER));
}

TEST(LogonSteps, HelloResendSurvivesTheClockWrapping)
{
    Fixture f;
    // This is 4096 ms before the 32-bit clock wraps. Adding 4999 brings it to 903, one millisecond
    // short of the resend, and one more gives 904. Unsigned subtraction of the start value still
    // yields 5000, whereas comparing against an absolute deadline would go wrong here.
    f.channel.now = 0xFFFFF000u;
    f.steps.Start(false);
    f.steps.Step();
    f.channel.now += 4999;
    f.steps.Step();
    EXPECT_EQ(1, f.channel.Count(hostlogon::kHello));
    f.channel.now += 1;
    f.steps.Step();
    EXPECT_EQ(2, f.channel.Count(hostlogon::kHello));
}

// Brings a fresh fixture to the point where the logon record is out and the host's verdict is
// awaited. It returns void because ASSERT_EQ can only be used in such a function.
void Accept(Fixture& f)
{
    f.steps.Start(false);
    f.steps.Step();
    f.channel.Reply(hostlogon::Ack());
    f.Run(2);
    ASSERT_EQ(kLogonAwaitReply, f.steps.State());
}

struct RefusalCase {
    BYTE reason;
    UINT text;
    bool failed;
    UINT notice;
};

TEST(LogonSteps, LogonRefusals)
{
    // Reason 3 hands the logon back to the user and 0x80 only changes the status text, so both
    // stay in kLogonAwaitReply. Reasons 7, 6 and 9 end the thread with a failed status and share
    // one notice, differing only in text.
    const RefusalCase cases[] = {
        {3, kTextInvalidLogon, false, WM_RC_LOGON_INVALID},
        {0x80, kTextPleaseWait, false, 0},
        {7, kTextRejected, true, WM_RC_LOGON_FAILED},
        {6, kTextMaxTime, true, WM_RC_LOGON_FAILED},
        {9, kTextMaxAttempts, true, WM_RC_LOGON_FAILED},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.reason);
        Fixture f;
        Accept(f);
        f.channel.Reply(hostlogon::Nak(c.reason));
        LogonStepResult result = f.Run(3);
        EXPECT_EQ(c.failed ? kStepEndThread : kStepContinue, result);
        EXPECT_EQ(std::make_pair(c.text, c.failed), f.channel.LastStatus());
        EXPECT_EQ(c.failed ? kLogonEnded : kLogonAwaitReply, f.steps.State());
        if (c.notice) {
            EXPECT_TRUE(f.channel.Noticed(c.notice));
        }
        // Only the invalid-logon reason switches the controls on. In the other cases
        // EnableLogonControls must not be called at all, so the initial -1 has to survive.
        EXPECT_EQ(c.reason == 3 ? 1 : -1, f.channel.controlsOn);
    }
}

TEST(LogonSteps, InvalidLogonThenTheUsersNewIdIsSentByTheLogonThread)
{
    Fixture f("wrong", "bad");
    Accept(f);
    f.channel.Reply(hostlogon::Nak(3));
    f.Run(3);
    // RequestLogon just leaves the new identity for the next Step to pick up, so sending stays
    // with the thread that runs the steps.
    f.steps.RequestLogon("right", "good");
    EXPECT_EQ(1, f.channel.Count(hostlogon::kLogon)) << "nothing is sent until the logon thread steps";
    f.steps.Step();
    ASSERT_EQ(2, f.channel.Count(hostlogon::kLogon));
    hostlogon::Logon logon = hostlogon::ParseLogon(f.channel.pieces.back().bytes);
    EXPECT_EQ("right", logon.logonId);
    EXPECT_EQ("good", logon.password);
    f.channel.Reply(hostlogon::OptionsReply({}));
    EXPECT_EQ(kStepStartSession, f.Run(5));
}

struct OptionsCase {
    int size;        // the payload's own size
    int sent;        // its length on the wire
    int kept;        // bytes of the 184-byte block that are not zero-filled
};

TEST(LogonSteps, HostOptionsKeptAsTheirOwnSizeSaysAndTheStreamStaysInStep)
{
    // What is kept is the smallest of the declared size, the wire length and 184. So 300/300 keeps
    // 184 and drops 116, 300/120 keeps the 120 that arrived, and 50/100 keeps 50. A single byte is
    // too short to hold the size itself, so nothing is kept of it.
    const OptionsCase cases[] = {
        {0, 0, 0}, {1, 1, 0}, {100, 100, 100}, {184, 184, 184}, {300, 300, 184}, {300, 120, 120}, {50, 100, 50},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << "/" << c.sent);
        Fixture f;
        Accept(f);
        hostlogon::HostOptionsSpec spec;
        spec.size = c.size;
        spec.sentLength = c.sent;
        spec.hostName = "";
        // The marker sits in the last byte sent. In the 50/100 case it lies at offset 99, beyond
        // the kept part, so the zero check below would catch it being copied.
        spec.lastByte = c.sent > 2 ? 0x7E : 0;
        f.channel.Reply(hostlogon::OptionsReply(spec));
        f.channel.Reply({0x1B, 0x1B, 0x1B});  // what follows belongs to the framing
        EXPECT_EQ(kStepStartSession, f.Run(10));
        // The three trailing ESC bytes must still be unread. Reading too few would leave option
        // bytes to be taken for framing, and reading too many would swallow the start of the
        // session's data.
        EXPECT_EQ(f.channel.toClient.size() - 3, f.channel.readAt) << "exactly the reply was read";
        const BYTE* kept = f.steps.HostOptions();
        for (int i = c.kept; i < kHostOptionsSize; ++i)
            ASSERT_EQ(0, kept[i]) << "offset " << i;
        if (c.kept >= 2) {
            // The block begins with its own size, low byte first, so 300 shows up as 44.
            EXPECT_EQ(c.size & 0xFF, kept[0]);
        }
        // Holds only where nothing was cut off, that is for 100/100, 184/184 and 300/120. There
        // the marker must be the final kept byte.
        if (c.kept == c.sent && c.sent > 2) {
            EXPECT_EQ(0x7E, kept[c.kept - 1]);
        }
        ASSERT_EQ(1, f.channel.Count(hostlogon::kOptions));
        EXPECT_TRUE(hostlogon::ParseClientOptions(f.channel.pieces.back().bytes).valid);
    }
}

TEST(LogonSteps, ClientOptionsCarryTheTablesAndTheLockKeys)
{
    Fixture f;
    Accept(f);
    f.channel.Reply(hostlogon::OptionsReply({}));
    ASSERT_EQ(kStepStartSession, f.Run(5));
    hostlogon::ClientOptions o = hostlogon::ParseClientOptions(f.channel.pieces.back().bytes);
    ASSERT_TRUE(o.valid);
    EXPECT_EQ(64, o.cacheUnits);
    // cachedFontsIndex 2 in Params is sent as a limit of 3 fonts, which also happens to be the
    // number of ids in the fixture's table.
    EXPECT_EQ(3, o.maxFonts);
    EXPECT_EQ(1, o.textQuality);
    EXPECT_EQ(kLockNum, o.lockKeys);
    EXPECT_EQ((std::vector<uint32_t>{0x11111111, 0x22222222, 0x33333333}), o.fontIds);
    EXPECT_EQ((std::vector<uint16_t>{0xAAAA, 0xBBBB}), o.cursorSignatures);
    EXPECT_EQ(0, o.callbackRequested);
}

TEST(LogonSteps, HostsCallBackSkipsTheLogonRecord)
{
    Fixture f;
    // Passing true tells the steps that the host is calling back. The ACK to the hello then leads
    // straight to the session: no logon record, no options exchange and no accepted notice.
    f.steps.Start(true);
    f.steps.Step();
    f.channel.Reply(hostlogon::Ack());
    EXPECT_EQ(kStepStartSession, f.Run(3));
    EXPECT_EQ(0, f.channel.Count(hostlogon::kLogon));
    EXPECT_FALSE(f.channel.Noticed(WM_RC_HELLO_ACCEPTED));
}

// The first four fields are inputs in the order host mode, entry's request, client may choose,
// prompt the user. storedOk says whether the stored callback details are complete.
struct CallbackCase {
    BYTE hostMode;
    BYTE entryRequests;
    BYTE clientChooses;
    BYTE prompt;
    bool storedOk;
    CallbackDecision decision;
    BYTE device;
};

TEST(LogonRecords, CallbackDecisionTable)
{
    // Mode 0 rules callback out, mode 1 allows it if the entry requests it, and mode 2 demands it
    // regardless. Once callback applies, a host that keeps the choice settles it with its own
    // device. Otherwise the user is asked if the prompt is on, the stored details are incomplete,
    // or the entry requested none.
    const CallbackCase cases[] = {
        {0, 1, 1, 0, true, kNoCallback, 0},
        {1, 0, 1, 0, true, kNoCallback, 0},
        {1, 1, 1, 0, true, kCallbackSettled, 'F'},
        {1, 1, 1, 1, true, kCallbackAskUser, 0},
        {1, 1, 1, 0, false, kCallbackAskUser, 0},
        {1, 1, 0, 1, true, kCallbackSettled, 0x81},   // the host decides the device
        {2, 0, 1, 0, true, kCallbackAskUser, 0},      // required, entry asks for none
        {2, 0, 0, 0, true, kCallbackSettled, 0x81},
        {2, 1, 1, 0, true, kCallbackSettled, 'F'},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hostMode) << int(c.entryRequests) << int(c.clientChooses)
                                        << int(c.prompt) << c.storedOk);
        SessionParams params = Params();
        params.requestCallback = c.entryRequests;
        params.promptForCallback = c.prompt;
        params.callbackVia = kDeviceTcp;
        // A zero port is enough to make the stored TCP details unusable, which is how the storedOk
        // column takes effect.
        params.callbackTcpPort = c.storedOk ? 5450 : 0;
        std::strcpy(params.callbackNetworkAddress, "127.0.0.1");
        BYTE options[kHostOptionsSize] = {};
        options[kHostCallbackModeOffset] = c.hostMode;
        options[kHostCallbackDeviceOffset] = 0x81;
        options[kHostClientChoosesOffset] = c.clientChooses;
        CallbackChoice choice;
        EXPECT_EQ(c.decision, DecideCallback(params, options, &choice));
        // requested is set for kCallbackAskUser too, so the choice already says that a callback
        // will happen before the user has picked the device.
        EXPECT_EQ(c.decision != kNoCallback, choice.requested != 0);
        if (c.decision == kCallbackSettled) {
            EXPECT_EQ(c.device, choice.device);
            // The port comes from the stored parameters even in the rows where the host picks
            // device 0x81.
            EXPECT_EQ(params.callbackTcpPort, choice.tcpPort);
        }
    }
}

TEST(LogonRecords, StoredCallbackNeedsWhatItsDeviceUses)
{
    struct Case {
        BYTE via;
        const char* phone;
        DWORD country;
        const char* address;
        DWORD port;
        bool ok;
        const char* number;
    } cases[] = {
        {0x81, "5551234", 1, "", 0, true, "5551234"},
        {0x81, "", 1, "", 0, false, ""},
        {0x81, "5551234", 0, "", 0, false, ""},
        {'F', "", 0, "10.1.2.3", 5450, true, "10.1.2.3"},
        {'F', "", 0, "10.1.2.3", 0, false, ""},
        {'F', "", 0, "", 5450, false, ""},
        {'C', "", 0, "", 0, true, "CLIENTPC"},
        {0x80, "5551234", 1, "x", 1, false, ""},
    };
    for (const Case& c : cases) {
        SessionParams params = Params();
        params.callbackVia = c.via;
        std::strcpy(params.callbackPhoneNumber, c.phone);
        params.callbackCountry = c.country;
        std::strcpy(params.callbackNetworkAddress, c.address);
        params.callbackTcpPort = c.port;
        // Set for each device, since the area code is copied along whether or not the device
        // dials. All seven characters have to arrive uncut.
        std::strcpy(params.callbackAreaCode, "1234567");
        CallbackChoice choice = {};
        EXPECT_EQ(c.ok, LoadStoredCallback(params, &choice)) << int(c.via);
        if (c.ok) {
            EXPECT_STREQ(c.number, choice.number);
            EXPECT_STREQ("1234567", choice.areaCode);
        }
    }
}

TEST(LogonSteps, UsersCallbackChoiceIsSentInTheClientOptions)
{
    Fixture f;
    f.params.requestCallback = 1;
    f.params.promptForCallback = 1;
    f.params.callbackTcpPort = 5460;
    Accept(f);
    hostlogon::HostOptionsSpec spec;
    spec.callbackMode = 2;
    spec.clientChooses = 1;
    f.channel.Reply(hostlogon::OptionsReply(spec));
    // The steps stop short of sending the client options here, because those must carry the
    // callback choice. They hold in kLogonCallbackChoice until ChooseCallback supplies it.
    f.Run(5);
    EXPECT_EQ(kLogonCallbackChoice, f.steps.State());
    EXPECT_EQ(2, f.channel.askedMode);
    EXPECT_EQ(kStepContinue, f.steps.Step()) << "waits for the user";
    CallbackChoice choice = {};
    choice.requested = 1;
    choice.device = kDeviceTcp;
    choice.tcpPort = 5460;
    std::strcpy(choice.number, "127.0.0.1");
    f.steps.ChooseCallback(choice);
    // With a callback requested, the step that sends the options returns kStepAwaitCallback
    // instead of kStepStartSession, so the session does not start on this connection.
    EXPECT_EQ(kStepAwaitCallback, f.steps.Step());
    hostlogon::ClientOptions o = hostlogon::ParseClientOptions(f.channel.pieces.back().bytes);
    ASSERT_TRUE(o.valid);
    EXPECT_EQ(1, o.callbackRequested);
    EXPECT_EQ('F', o.callbackDevice);
    EXPECT_EQ(5460u, o.callbackPort);
    EXPECT_EQ("127.0.0.1", o.callbackNumber);
}

TEST(LogonRecords, CallbackDeviceRewritesTheLinkParameters)
{
    SessionParams params = Params();
    params.linkParams.deviceType = kDeviceTcp;
    params.linkParams.tcpPort = 5400;
    // With a setting of 0 the device determines checksums and compression: both go to 0 for TCP,
    // and to 1 and 3 for the modem. Params starts with 1 and 3, so the zeros show that the values
    // were rewritten.
    params.compressionSetting = 0;
    std::strcpy(params.callbackModem, "Fast Modem");
    CallbackChoice tcp = {1, kDeviceTcp, 5460, 0, "", "127.0.0.1"};
    EXPECT_FALSE(ApplyCallbackDevice(&params, tcp)) << "same device: the driver stays";
    EXPECT_EQ(5460u, params.linkParams.tcpPort);
    EXPECT_STREQ("127.0.0.1", params.linkParams.deviceName);
    EXPECT_EQ(0u, params.crcOn);
    EXPECT_EQ(0u, params.compressionLevel);
    CallbackChoice modem = {1, kDeviceModem, 0, 1, "", "5551234"};
    // True because the link was TCP after the call above and now becomes a modem, so a different
    // driver is needed. The device name is taken from callbackModem, not from the number in the
    // choice.
    EXPECT_TRUE(ApplyCallbackDevice(&params, modem));
    EXPECT_EQ(kDeviceModem, params.linkParams.deviceType);
    EXPECT_STREQ("Fast Modem", params.linkParams.deviceName);
    EXPECT_EQ(1u, params.crcOn);
    EXPECT_EQ(3u, params.compressionLevel);
    EXPECT_EQ(1000u, CallbackDropWaitMs(kDeviceTcp));
    EXPECT_EQ(15000u, CallbackDropWaitMs(kDeviceModem));
    EXPECT_EQ(15000u, CallbackDropWaitMs(kDeviceSpx));
}

TEST(LogonRecords, HostNameIsBoundedByTheBlock)
{
    BYTE options[kHostOptionsSize];
    // Leaves no terminating zero anywhere, so only the end of the block can stop the name. The
    // expected length is the distance from the name's offset to that end.
    std::memset(options, 'N', sizeof options);
    EXPECT_EQ(size_t(kHostOptionsSize - kHostNameOffset), HostNameFromOptions(options).size());
}

} // namespace
