/*
 * Exercises the voltranectl command line in-process, through RunVoltraneCtl, against virtual mice
 * whose reports live in state files in a temporary folder. The Tool fixture owns that folder, a
 * virtual mouse and factories for the HID transport, the desktop pointer backend and the udev
 * event source. Each Run clears the captured streams, packs these pieces into a CliEnvironment and
 * returns the exit code. Tests inject faults by swapping a factory before Run: refusing or denying
 * transports, a rack of two mice, scripted device events or test desktop backends. They then check
 * the exit code, the text on standard output and error, the files left in the folder and the send
 * and fetch counters of each mouse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "cli/cli.h"
#include "cli/report_comparison.h"
#include "device/factory_state.h"
#include "device/reports.h"
#include "device/virtual_mouse.h"
#include "device_fakes.h"
#include "file_bytes.h"
#include "host/host_pointer_memory.h"
#include "setting_fixture.h"
#include "settings/macro_files.h"
#include "settings/profile.h"
#include "settings/text_tables.h"
#include "temp_dir.h"

namespace voltrane {
namespace {

// voltranectl run in-process against a virtual mouse the test can reach.
struct Tool {
    // Must stay declared before mouse: members are built in declaration order, and the mouse's
    // state-file path is taken from dir.path().
    TempDir dir;
    // The state file holds the settings report followed by the button report. Tests read it back
    // as 8 settings bytes and then the button bytes, 2057 bytes in all (8 + 2049).
    VirtualMouse mouse{FactoryState(), dir.path() / "state.bin"};
    // Called through the environment whenever a command needs a device. Tests replace it to put a
    // fault, a rack of mice or a damaged mouse between the tool and the device.
    std::function<std::unique_ptr<HidTransport>()> transport = [this] {
        return std::make_unique<RefusingTransport>(mouse, 0, 0);  // forwards everything
    };
    RecordingSleeper sleeper;
    // By default the factory yields an empty pointer; the host tests put their own backend here.
    std::function<std::unique_ptr<HostPointer>()> desktopHost = [] {
        return std::unique_ptr<HostPointer>();
    };
    // With no udev monitor, watch fails with exit 11 and "cannot be reached", as WatchFailures
    // checks.
    std::function<std::unique_ptr<DeviceEventSource>()> eventSource = [] { return nullptr; };
    // These capture the tool's standard output and error. Run empties both first, so they hold
    // only the latest run.
    std::ostringstream out, err;

    // Runs `global` options followed by `args`.
    int Run(std::vector<std::string> global, const std::vector<std::string>& args) {
        // global is taken by value, so appending the command leaves the caller's vector untouched.
        // The global options end up before the command and its arguments.
        global.insert(global.end(), args.begin(), args.end());
        return Run(global);
    }

    int Run(std::vector<std::string> args) {
        // Emptied so the assertions after this run see only its text, even when one Tool serves
        // several runs.
        out.str("");
        err.str("");
        // The device lambda ignores the DeviceSelection, so every --device choice reaches the same
        // transport factory; choosing between mice happens inside the rack that TwoMice puts
        // there. The program directory is the temporary folder, which is where apply's
        // download.bin lands.
        CliEnvironment env{out,         err,        [this](const DeviceSelection&) { return transport(); },
                           desktopHost, sleeper,    dir.path(),
                           nullptr,     eventSource};
        return RunVoltraneCtl(args, env);
    }

    // Path("") names the folder itself, ending in a separator; tests pass it as the --dir value.
    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }

    // Returns the whole content of a file in the folder as a byte string, for comparing reports
    // and state files.
    std::string Read(const std::string& name) const { return ReadBytes(dir.path() / name); }
};

// Gives button `b` (index) a two-record macro: a press of A and its release.
void giveMacro(MouseSetting& s, int b) {
    // The unlisted bytes are zero. The entries at offsets 0 and 10 begin the two records, so the
    // length of 20 spans both.
    const uint8_t records[20] = {0x60, 0, 0x04, 0, 0, 0, 0, 0, 0, 0, 0x60};
    // Copies all 20 bytes into button b's macro buffer and sets the matching length. Bytes of the
    // buffer past the 20th are left as they were.
    std::copy(std::begin(records), std::end(records), s.m_MacroData[b]);
    s.m_nMacroDataLen[b] = 20;
}

// Each malformed command line exits with 2, puts the expected message on standard error and writes
// nothing to standard output. --help alone exits 0 with the usage text.
TEST(Voltranectl, CommandLineErrors) {
    // The numbers of the languages the program has, and nothing beyond them.
    const std::string languageRange = "--language must be 0.." + std::to_string(kLanguageCount - 1);
    // The pointer stays valid while languageRange lives, which is the whole test, so the cases
    // below may hold it.
    const char* const kLanguageRange = languageRange.c_str();
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    // Language numbers run from 0 to kLanguageCount - 1. kLanguageCount itself, a negative number
    // and a non-number are all refused with the same range message.
    const Case cases[] = {
        {{}, 2, "no command given"},
        {{"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {{"apply"}, 2, "apply: wrong number of arguments"},
        {{"--language", std::to_string(kLanguageCount), "decode"}, 2, kLanguageRange},
        {{"--language", "-1", "decode"}, 2, kLanguageRange},
        {{"--language", "x2", "decode"}, 2, kLanguageRange},
        {{"--device", "usb", "read"},
         2,
         "--device must be hid[:SERIAL], a /dev/hidraw node or virtual[:PATH]"},
        {{"--device", "hidraw3", "read"},
         2,
         "--device must be hid[:SERIAL], a /dev/hidraw node or virtual[:PATH]"},
        {{"--host", "kde", "read"}, 2, "--host must be desktop or none"},
        {{"decode", "--profile", "x"}, 2, "unknown option --profile for decode"},
        {{"read", "--json=1"}, 2, "option --json takes no value"},
        {{"encode", "p.ini", "--settings", "s.bin"}, 2, "encode needs --settings OUT and --buttons OUT"},
        {{"--dir"}, 2, "option --dir needs a value"},
        {{"apply", "missing.ini"}, 2, "missing.ini: no such profile"},
        {{"collections", "missing.bin"}, 2, "missing.bin: cannot read the descriptor file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // A fresh Tool per case keeps the files, counters and streams of one case out of the next.
        Tool tool;
        EXPECT_EQ(tool.Run(c.args), c.code);
        // This is a substring match, so the message may carry the program prefix or more text
        // around it.
        EXPECT_NE(tool.err.str().find(c.err), std::string::npos) << tool.err.str();
        EXPECT_TRUE(tool.out.str().empty());
    }
    Tool tool;
    EXPECT_EQ(tool.Run({"--help"}), 0);
    // rfind with position 0 returns 0 only when the output starts with the usage line.
    EXPECT_EQ(tool.out.str().rfind("usage: voltranectl [--device hid[:SERIAL]|NODE|virtual[:PATH]]", 0),
              0u);
}

// A file without profile keys is refused before anything is sent or written.
TEST(Voltranectl, FileThatIsNotAProfileIsRefused) {
    const std::vector<std::vector<std::string>> commands = {
        {"apply", "notes.ini"},
        {"encode", "notes.ini", "--settings", "s.bin", "--buttons", "b.bin"},
    };
    // args is copied on each pass, so the path rewriting below changes only this copy.
    for (std::vector<std::string> args : commands) {
        SCOPED_TRACE(args[0]);
        Tool tool;
        WriteBytes(tool.Path("notes.ini"), "just some notes\n");
        // File names sit at the odd indices. For apply notes.ini only index 1 is rewritten. For
        // encode notes.ini --settings s.bin --buttons b.bin, indices 1, 3 and 5 turn notes.ini,
        // s.bin and b.bin into paths in the folder.
        for (std::size_t i = 1; i < args.size(); i += 2) args[i] = tool.Path(args[i]);
        // --dir points the program directory at the folder. No send to the mouse and no s.bin show
        // that the profile check comes before any output.
        EXPECT_EQ(tool.Run({"--dir", tool.Path("")}, args), kExitUsage);
        EXPECT_NE(tool.err.str().find("notes.ini: not a profile"), std::string::npos) << tool.err.str();
        EXPECT_EQ(tool.mouse.SendCount(), 0);
        EXPECT_FALSE(std::filesystem::exists(tool.Path("s.bin")));
    }
}

// No output may overwrite another: two that are one file are refused before the mouse is read or
// anything is written.
TEST(Voltranectl, OutputsThatAreOneFileAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::string> args;  // names inside the tool's folder start with '@'
        int code;
    };
    // These cases treat m.name as the name file that goes with m.mac. Naming it as the profile
    // therefore clashes with the macro output, and --macros x.name clashes with its own name file.
    const Case cases[] = {
        {"profile is the macro file", {"read", "--profile", "@m.mac", "--macros", "@m.mac"}, 2},
        {"profile is the name file", {"read", "--profile", "@m.name", "--macros", "@m.mac"}, 2},
        {"macro file is its own name file", {"read", "--macros", "@x.name"}, 2},
        {"the same file through '..'", {"read", "--profile", "@sub/../m.mac", "--macros", "@m.mac"}, 2},
        {"the same file through a link", {"read", "--profile", "@link.ini", "--macros", "@m.mac"}, 2},
        {"three files", {"read", "--profile", "@p.ini", "--macros", "@m.mac"}, 0},
        {"settings are the buttons",
         {"encode", "@in.ini", "--settings", "@m.mac", "--buttons", "@sub/../m.mac"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        // sub exists so that sub/../m.mac resolves to m.mac. link.ini is then made a symbolic link
        // to m.mac.
        std::filesystem::create_directory(tool.Path("sub"));
        ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
        // Each possible output starts as "old", so any overwrite by a refused run shows up in the
        // check at the end.
        for (const char* name : {"m.mac", "m.name", "x.name"}) WriteBytes(tool.Path(name), "old");
        std::filesystem::create_symlink(tool.Path("m.mac"), tool.Path("link.ini"));
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            // "@name" becomes the full path of name in the folder; for example, @sub/../m.mac
            // gives the folder's sub/../m.mac unresolved.
            if (arg[0] == '@') arg = tool.Path(arg.substr(1));
        }
        EXPECT_EQ(tool.Run(args), c.code) << tool.err.str();
        // Only the case with three separate files succeeds. It writes them, so the checks below
        // apply to refusals only.
        if (c.code == 0) continue;
        EXPECT_NE(tool.err.str().find("are the same file"), std::string::npos) << tool.err.str();
        // No fetch from the mouse: the clash is found before the mouse is read.
        EXPECT_EQ(tool.mouse.FetchCount(), 0);
        for (const char* name : {"m.mac", "m.name", "x.name"}) EXPECT_EQ(tool.Read(name), "old") << name;
    }
}

// Profiles carry the functions of buttons 2-7 (buttons 8-10 have no profile key): each code on each
// of them goes through encode, apply to the virtual mouse and read, and comes back as the code the
// mouse can tell apart.
TEST(Voltranectl, ProfileFunctionsRoundTripThroughTheMouse) {
    // For a fixed button, shift running over 0..kFunctionLast-1 makes (shift + b) % kFunctionLast
    // take every residue once. Across the loop, each code 1..kFunctionLast therefore lands on each
    // of the six buttons exactly once.
    for (int shift = 0; shift < kFunctionLast; ++shift) {
        SCOPED_TRACE(shift);
        Tool tool;
        MouseSetting s = defaults();
        for (int b = 1; b <= 6; ++b) {
            // Gives shift + b + 1, wrapping to 1 when shift + b is a multiple of kFunctionLast;
            // shift 0 and b 1 give code 2.
            s.m_nItem[b] = (shift + b) % kFunctionLast + 1;
            // Every button gets the same key data, but it is checked on the way back only for
            // keyboard codes.
            s.m_KeyData[b][0] = 58;  // LShift+Q: no shortcut has it
            s.m_KeyData[b][1] = 32;
            // Macro buttons also get the two-record macro; the store count checked below counts
            // these buttons.
            if (s.m_nItem[b] == kFunctionMacro) giveMacro(s, b);
        }
        ASSERT_TRUE(SaveProfile(s, tool.Path("in.ini"), "", kEnglish));
        // encode writes the two reports to files, and they are the reference for the state file
        // after apply.
        ASSERT_EQ(tool.Run({"encode", tool.Path("in.ini"), "--settings", tool.Path("s.bin"), "--buttons",
                            tool.Path("b.bin")}),
                  0)
            << tool.err.str();
        ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("in.ini")}), 0) << tool.err.str();
        const std::string state = tool.Read("state.bin");
        // The state file is the settings report then the button report. Bytes 0..7 must equal
        // s.bin and the rest b.bin, and apply's download.bin copy must equal b.bin too.
        ASSERT_EQ(state.size(), VirtualMouse::kStateBytes);
        EXPECT_EQ(state.substr(0, 8), tool.Read("s.bin"));
        EXPECT_EQ(state.substr(8), tool.Read("b.bin"));
        EXPECT_EQ(tool.Read("download.bin"), tool.Read("b.bin"));

        // read writes the profile and the macro file. The name file sits beside the macro file and
        // is found through NameFileFor.
        ASSERT_EQ(tool.Run({"read", "--profile", tool.Path("out.ini"), "--macros", tool.Path("out.mac")}),
                  0);
        MouseSetting back;
        ASSERT_EQ(LoadProfile(back, tool.Path("out.ini"), kEnglish, 0), ProfileLoad::Loaded);
        auto store = std::make_unique<MacroStore>();
        ASSERT_EQ(ReadMacroFile(*store, tool.Path("out.mac")), MacroFileRead::Read);
        ReadMacroNames(*store, NameFileFor(tool.Path("out.mac")), kEnglish);
        uint32_t macros = 0;
        for (int b = 1; b <= 6; ++b) {
            SCOPED_TRACE(b);
            const int32_t code = s.m_nItem[b];
            // Codes 9 to 11 are expected back as kFunctionDisable; every other code comes back
            // unchanged.
            const bool heading = code >= 9 && code <= 11;
            EXPECT_EQ(back.m_nItem[b], heading ? kFunctionDisable : code);
            // Only keyboard buttons are checked for their key data; byte 1, 32, must survive the
            // mouse.
            if (code == kFunctionKeyboard) {
                EXPECT_EQ(back.m_KeyData[b][1], 32);
            }
            // The bool adds 1 for each macro button, giving how many macros the store must hold.
            macros += code == kFunctionMacro;
        }
        ASSERT_EQ(store->m_nMacroCount, macros);
        // Only a lone macro has a predictable name, Macro_1.
        if (macros == 1) {
            EXPECT_EQ(store->m_strMacroNames[0], u"Macro_1");
        }
    }
}

// The mouse is plugged in, but the system refuses this user its node (no udev rule).
void denyVendorNode(Tool& t) {
    // Captures t by reference; the transport is held in t, so it never outlives the Tool. Only the
    // vendor node kVendorPath is denied.
    t.transport = [&t] { return std::make_unique<DenyingTransport>(t.mouse, VirtualMouse::kVendorPath); };
}

// Each fault maps to one exit code: 3 for a mouse that is absent or a missing transport, and 4
// when the settings report is refused. 5 is a failed fetch, 6 a missing button collection, 7 a
// button report refused or failed, 9 denied access, and 0 no fault.
TEST(Voltranectl, DeviceFaultsGiveTheirExitCodes) {
    struct Case {
        const char* name;
        std::function<void(Tool&)> fault;
        std::vector<std::string> command;
        int code;
    };
    const Case cases[] = {
        {"Absent", [](Tool& t) { t.mouse.SetPresent(false); }, {"apply", "in.ini"}, 3},
        {"Done", [](Tool&) {}, {"apply", "in.ini"}, 0},
        {"AbsentRead", [](Tool& t) { t.mouse.SetPresent(false); }, {"read"}, 3},
        {"SettingsRefused", [](Tool& t) { t.mouse.RefuseNextSends(5); }, {"apply", "in.ini"}, 4},
        {"ReadBackFails", [](Tool& t) { t.mouse.FailNextFetches(1); }, {"apply", "in.ini"}, 5},
        {"SettingsFetchFails", [](Tool& t) { t.mouse.FailNextFetches(1); }, {"read"}, 5},
        {"NoButtonCollection", [](Tool& t) { t.mouse.SetButtonCollection(false); }, {"apply", "in.ini"}, 6},
        {"NoButtonCollectionRead", [](Tool& t) { t.mouse.SetButtonCollection(false); }, {"read"}, 6},
        {"ButtonsRefused",
         [](Tool& t) {
             // Five sends of the button report ID are refused; the plain transport gets 0, 0 and
             // refuses nothing.
             t.transport = [&t] {
                 return std::make_unique<RefusingTransport>(t.mouse, kButtonReportId, 5);
             };
         },
         {"apply", "in.ini"},
         7},
        {"ButtonFetchFailsRead",
         [](Tool& t) {
             // With the extra last argument 1, read fails on the button report and exits with 7,
             // the same code as a refused send.
             t.transport = [&t] {
                 return std::make_unique<RefusingTransport>(t.mouse, kButtonReportId, 0, 1);
             };
         },
         {"read"},
         7},
        {"NoTransport", [](Tool& t) { t.transport = [] { return nullptr; }; }, {"read"}, 3},
        {"AccessDenied", denyVendorNode, {"apply", "in.ini"}, 9},
        {"AccessDeniedRead", denyVendorNode, {"read"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
        c.fault(tool);
        std::vector<std::string> args = c.command;
        // Only commands that take a profile have a second argument, which becomes its path in the
        // folder.
        if (args.size() > 1) args[1] = tool.Path(args[1]);
        EXPECT_EQ(tool.Run({"--dir", tool.Path("")}, args), c.code);
        // Standard error is empty exactly when the run succeeds: every failure explains itself
        // there, and a success prints nothing.
        EXPECT_EQ(tool.err.str().empty(), c.code == 0) << tool.err.str();
    }
}

// A desktop that took only some of the host settings, or none.
class PartialHost final : public HostPointer {
public:
    // Returns one entry with an empty reason and one with a reason. The expected warning lists the
    // first under "written" and the second under "not written".
    HostApplyReport Apply(const HostPointerValues&) override {
        HostApplyReport report;
        report.Add("kdeglobals [KDE] DoubleClickInterval", "");
        report.Add("kcminputrc [Mouse] XLbInptPointerAcceleration", "Not a directory");
        return report;
    }
    // No values to read back.
    std::optional<HostPointerValues> Read() override { return std::nullopt; }
    std::string Name() const override { return "plasma (test)"; }
};

// With --host desktop the tool names the backend it used and warns of what the desktop did not take;
// the exit status is the mouse's.
TEST(Voltranectl, HostSettingsAreNamedAndTheirFailuresWarned) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<HostPointer>()> host;
        std::vector<std::string> global;
        std::string err;  // the whole of standard error
    };
    // A memory backend set to refuse every apply. It is shared by the Refused and NotAsked cases,
    // where only --host decides whether it is asked.
    const auto refusing = [] {
        auto host = std::make_unique<MemoryHostPointer>();
        host->SetRefuseApply(true);
        return host;
    };
    // The first line names the backend by its Name(). The NullHostPointer case is named none, and
    // its reason becomes the warning.
    const Case cases[] = {
        {"Taken",
         [] { return std::make_unique<MemoryHostPointer>(); },
         {"--host", "desktop"},
         "voltranectl: host settings: memory\n"},
        {"Refused",
         refusing,
         {"--host", "desktop"},
         "voltranectl: host settings: memory\n"
         "voltranectl: warning: host settings not written: memory: the desktop refused the values\n"},
        {"Partial",
         [] { return std::make_unique<PartialHost>(); },
         {"--host", "desktop"},
         "voltranectl: host settings: plasma (test)\n"
         "voltranectl: warning: host settings partly written; not written: kcminputrc [Mouse] "
         "XLbInptPointerAcceleration: Not a directory; written: kdeglobals [KDE] DoubleClickInterval\n"},
        {"UnknownDesktop",
         [] { return std::make_unique<NullHostPointer>("desktop sway: not supported"); },
         {"--host", "desktop"},
         "voltranectl: host settings: none\n"
         "voltranectl: warning: host settings not written: desktop sway: not supported\n"},
        {"NotAsked", refusing, {"--host", "none"}, ""},
    };
    for (const Case& c : cases) {
        // Each case runs for apply and for read. The exit status is kExitDone either way, so
        // trouble with the host never changes it.
        for (const char* command : {"apply", "read"}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << command);
            Tool tool;
            ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
            // The case's factory is copied in, so each run builds its own backend.
            tool.desktopHost = c.host;
            std::vector<std::string> args = {command};
            if (args[0] == "apply") args.push_back(tool.Path("in.ini"));
            EXPECT_EQ(tool.Run(c.global, args), kExitDone);
            // A read leaves the desktop's settings alone, so it has nothing to report about them.
            EXPECT_EQ(tool.err.str(), args[0] == "apply" ? c.err : "");
        }
    }
}

TEST(Voltranectl, RefusedAccessNamesTheNodeAndTheRule) {
    for (const char* command : {"apply", "read"}) {
        SCOPED_TRACE(command);
        Tool tool;
        ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
        denyVendorNode(tool);
        std::vector<std::string> args = {command};
        if (args[0] == "apply") args.push_back(tool.Path("in.ini"));
        // Exits with kExitAccessDenied. The message names the denied node, the system's
        // "Permission denied" and the udev rules file to install.
        EXPECT_EQ(tool.Run(args), kExitAccessDenied);
        const std::string err = tool.err.str();
        EXPECT_NE(err.find(VirtualMouse::kVendorPath), std::string::npos) << err;
        EXPECT_NE(err.find("Permission denied"), std::string::npos) << err;
        EXPECT_NE(err.find("70-voltrane.rules"), std::string::npos) << err;
    }
}

// Without --dir, apply leaves its copy of the button report in the tool's own folder.
TEST(Voltranectl, ApplyWritesTheCopyIntoTheProgramDirectory) {
    Tool tool;
    ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
    // Without --dir, the environment still gives the folder as the program directory, so
    // download.bin appears there with the button report's full length.
    ASSERT_EQ(tool.Run({"apply", tool.Path("in.ini")}), 0) << tool.err.str();
    EXPECT_EQ(tool.Read("download.bin").size(), static_cast<std::size_t>(kButtonReportLength));
}

// A profile read from a factory mouse is what that mouse holds: verify finds no difference and
// applying it sends the mouse what it already has (Breathing and the LEDs included).
TEST(Voltranectl, ProfileReadFromTheMouseVerifiesAndAppliesUnchanged) {
    Tool tool;
    const VirtualMouse::State state = FactoryState();
    // The factory state as a byte string, to compare with the state file after apply.
    const std::string factory(state.begin(), state.end());
    ASSERT_EQ(tool.Run({"read", "--profile", tool.Path("p.ini")}), 0) << tool.err.str();
    EXPECT_EQ(tool.Run({"verify", tool.Path("p.ini")}), 0) << tool.out.str();
    // After read, verify and apply, the state file must hold the factory bytes again: applying
    // sent back exactly what was read.
    ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("p.ini")}), 0) << tool.err.str();
    EXPECT_EQ(tool.Read("state.bin"), factory);
}

// A virtual mouse whose state file is damaged is not taken for a factory-new one: a profile of
// factory values does not verify, and every command names the file and what is wrong with it.
TEST(Voltranectl, DamagedStateFileIsNamedNotReadAsFactoryState) {
    struct Case {
        const char* name;
        std::string state;
        const char* wrong;
    };
    // 2057 is the state size, 8 settings bytes plus 2049 button bytes, and Twice holds two states'
    // worth (4114). Noise has the right size but lacks report IDs 3 and 4 at bytes 0 and 8.
    const Case cases[] = {
        {"Empty", "", "it holds 0 bytes, not 2057"},
        {"Hundred", std::string(100, 'x'), "it holds 100 bytes, not 2057"},
        {"Twice", std::string(4114, '\3'), "it holds 4114 bytes, not 2057"},
        {"Noise", std::string(2057, '\x5A'), "byte 0 must be report ID 3 and byte 8 report ID 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        ASSERT_TRUE(SaveProfile(defaults(), tool.Path("p.ini"), "", kEnglish));
        const std::filesystem::path state = tool.dir.path() / "damaged.bin";
        // The temporary stream writes the bytes and closes at the end of the statement, before the
        // mouse is built from the file.
        std::ofstream(state, std::ios::binary) << c.state;
        // Building succeeds. The damage surfaces only when a command opens the mouse, as
        // kExitMouseNotFound with the file's name and what is wrong.
        VirtualMouse damaged(FactoryState(), state);
        // Captures damaged by reference; it lives until the end of this case, after every run that
        // uses it.
        tool.transport = [&] { return std::make_unique<RefusingTransport>(damaged, 0, 0); };
        // verify and apply both refuse, even though the profile holds only factory values.
        for (const std::string command : {"verify", "apply"}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(tool.Run({command, tool.Path("p.ini")}), kExitMouseNotFound);
            EXPECT_NE(
                tool.err.str().find("voltranectl: virtual:hidraw1 could not be opened: the virtual mouse's "
                                    "state file " +
                                    state.string() + " is damaged: " + c.wrong +
                                    "; remove it to start from the factory state\n"),
                std::string::npos)
                << tool.err.str();
            EXPECT_EQ(tool.out.str(), "");
        }
        // Neither command rewrites the damaged file; it still holds the bytes written above.
        EXPECT_EQ(ReadBytes(state), c.state);
    }
}

// A state file that cannot be written (its folder went away after the start) is named with the
// system's reason, not only as five refusals.
TEST(Voltranectl, UnwritableStateFileIsNamed) {
    Tool tool;
    ASSERT_TRUE(SaveProfile(defaults(), tool.Path("p.ini"), "", kEnglish));
    const std::filesystem::path folder = tool.dir.path() / "gone";
    std::filesystem::create_directory(folder);
    VirtualMouse mouse(FactoryState(), folder / "state.bin");
    // The folder exists while the mouse is built and is removed afterwards, so the failure appears
    // only when apply writes the state file.
    std::filesystem::remove(folder);
    tool.transport = [&] { return std::make_unique<RefusingTransport>(mouse, 0, 0); };
    // Writing fails on every attempt, so all five sends end refused and apply exits with
    // kExitSettingsRefused. The message carries the system's reason.
    EXPECT_EQ(tool.Run({"apply", tool.Path("p.ini")}), kExitSettingsRefused);
    EXPECT_NE(
        tool.err.str().find("voltranectl: the mouse refused the settings report five times: cannot write "
                            "the virtual mouse's state file " +
                            (folder / "state.bin").string() + ": No such file or directory\n"),
        std::string::npos)
        << tool.err.str();
}

// A profile read from the mouse carries the mouse's macros, so applying it gives them back.
TEST(Voltranectl, ReadThenApplyKeepsTheMacros) {
    Tool tool;
    MouseSetting s = defaults();
    s.m_nItem[2] = kFunctionMacro;
    // Button index 2, printed as button 3, gets the two-record macro.
    giveMacro(s, 2);
    ASSERT_TRUE(SaveProfile(s, tool.Path("in.ini"), "", kEnglish));
    ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("in.ini")}), 0);
    // State after the first apply, compared with the state after applying the profile that is read
    // back.
    const std::string applied = tool.Read("state.bin");

    // --json also prints the record: macro_data_len shows 20 at index 2, and button_macro names
    // that macro Macro_1.
    ASSERT_EQ(tool.Run({"read", "--profile", tool.Path("back.ini"), "--json"}), 0);
    EXPECT_NE(tool.out.str().find("\"macro_data_len\": [0, 0, 20, 0,"), std::string::npos)
        << tool.out.str();
    EXPECT_NE(tool.out.str().find("\"button_macro\": [\"\", \"\", \"Macro_1\", \"\""), std::string::npos);
    ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("back.ini")}), 0);
    // The same state bytes mean the macro survived read and apply.
    EXPECT_EQ(tool.Read("state.bin"), applied);
}

TEST(Voltranectl, DeviceVariableSelectsTheMouseWithoutDeviceOption) {
    Tool tool;
    // Records the kind of each selection. The transport returned is empty, so the commands fail;
    // only the selection matters here.
    std::vector<DeviceKind> seen;
    const std::string state = tool.Path("env.bin");
    std::ostringstream out, err;
    // Built without an event source, unlike Tool::Run, and with deviceVariable set only after
    // construction.
    CliEnvironment env{out,
                       err,
                       [&](const DeviceSelection& selection) {
                           seen.push_back(selection.kind);
                           return std::unique_ptr<HidTransport>();
                       },
                       [] { return std::unique_ptr<HostPointer>(); },
                       tool.sleeper,
                       tool.dir.path(),
                       nullptr};
    // variable lives to the end of the test, so the pointer stored in env stays valid across the
    // runs.
    const std::string variable = "virtual:" + state;
    env.deviceVariable = variable.c_str();
    // With the variable set, a bare read selects Virtual, and an explicit --device hid wins over
    // it. With no variable the default is Real.
    RunVoltraneCtl(std::vector<std::string>{"read"}, env);
    RunVoltraneCtl(std::vector<std::string>{"--device", "hid", "read"}, env);
    env.deviceVariable = nullptr;
    RunVoltraneCtl(std::vector<std::string>{"read"}, env);
    EXPECT_EQ(seen, (std::vector<DeviceKind>{DeviceKind::Virtual, DeviceKind::Real, DeviceKind::Real}));
}

// A virtual mouse whose state file has no folder to go into: said at once, not after five refused
// sends.
TEST(Voltranectl, StateFileInAMissingFolderIsReported) {
    Tool tool;
    ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
    // The factory builds a fresh virtual mouse from the selection's state path, so --device
    // virtual:PATH decides which file it uses.
    CliEnvironment env{tool.out,
                       tool.err,
                       [](const DeviceSelection& selection) {
                           return std::make_unique<VirtualMouse>(FactoryState(), selection.statePath);
                       },
                       [] { return std::unique_ptr<HostPointer>(); },
                       tool.sleeper,
                       tool.dir.path()};
    // The folder "missing" is never created, so the state file has nowhere to go.
    const std::string state = tool.Path("missing/state.bin");
    for (const std::string command : {"apply", "read"}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {"--device", "virtual:" + state, "--dir", tool.Path(""), command};
        if (command == "apply") args.push_back(tool.Path("in.ini"));
        // RunVoltraneCtl is called directly here, so the stream is emptied by hand instead of by
        // Tool::Run.
        tool.err.str("");
        // Reported as a usage error, kExitUsage. The sleeper records no waits, and the folder is
        // not created.
        EXPECT_EQ(RunVoltraneCtl(args, env), kExitUsage);
        EXPECT_NE(tool.err.str().find(state + ": the virtual mouse's state file cannot be written"),
                  std::string::npos)
            << tool.err.str();
        EXPECT_TRUE(tool.sleeper.waits.empty());
        EXPECT_FALSE(std::filesystem::exists(tool.Path("missing")));
    }
}

TEST(Voltranectl, DecodePrintsTheRecord) {
    Tool tool;
    // With no file, decode prints the factory record, whose items begin with the factory button
    // codes.
    EXPECT_EQ(tool.Run({"decode", "--json"}), 0);
    const std::string json = tool.out.str();
    EXPECT_EQ(json.rfind("{\"items\": [1, 2, 3, 5, 4, 24, 25, 22, 23, 28, 0, ", 0), 0u) << json;
    EXPECT_NE(json.find("\"macro_data_len\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0], \"button_macro\": [\"\", "),
              std::string::npos);
    EXPECT_NE(json.find("\"macros\": []}"), std::string::npos);

    MouseSetting s = defaults();
    s.m_nItem[2] = kFunctionMacro;
    giveMacro(s, 2);
    s.m_nItem[3] = kFunctionKeyboard;
    s.m_KeyData[3][0] = 70;
    s.m_KeyData[3][1] = 32;  // LCtrl+Q: no shortcut
    ASSERT_TRUE(SaveProfile(s, tool.Path("in.ini"), "", kEnglish));
    // Button index 2 holds the macro and index 3 LCtrl+Q; the b.bin written by encode is then
    // decoded.
    ASSERT_EQ(tool.Run({"encode", tool.Path("in.ini"), "--settings", tool.Path("s.bin"), "--buttons",
                        tool.Path("b.bin")}),
              0);
    EXPECT_EQ(tool.Run({"decode", "--buttons", tool.Path("b.bin"), "--json"}), 0);
    // The JSON lists the one macro by name with its two steps.
    EXPECT_NE(
        tool.out.str().find("\"macros\": [{\"name\": \"Macro_1\", \"count\": 2, \"length\": 8, \"steps\": "
                            "[[6, 46, 0, 0, 0, 0, 0, 0, 0, 0, 0], [18, 46, 0, 0, 0, 0, 0, 0, 0, 0, 0]]}]}"),
        std::string::npos)
        << tool.out.str();
    // Text output numbers buttons from 1, so index 2 prints as Button 3 and index 3 as Button 4.
    // The macro's steps are printed indented under them.
    EXPECT_EQ(tool.Run({"decode", "--buttons", tool.Path("b.bin")}), 0);
    EXPECT_NE(tool.out.str().find("Button 3: Macro\n"), std::string::npos) << tool.out.str();
    EXPECT_NE(tool.out.str().find("Button 4: Keyboard LCtrl+Q\n"), std::string::npos);
    EXPECT_NE(tool.out.str().find("    Key Down A\n    Key Up A\n"), std::string::npos);

    // A file that is not there is the factory state, like the virtual mouse's state file.
    EXPECT_EQ(tool.Run({"decode", "--buttons", tool.Path("none.bin")}), 0);
    EXPECT_NE(tool.out.str().find("Button 3: MID\n"), std::string::npos) << tool.out.str();
    // b.bin holds the 2049-byte button report, not an 8-byte settings report, so decode exits with
    // 2. s.bin is refused the same way as a button report.
    EXPECT_EQ(tool.Run({"decode", "--settings", tool.Path("b.bin")}),
              2);  // 2049 bytes are no settings report
    EXPECT_EQ(tool.Run({"decode", "--buttons", tool.Path("s.bin")}), 2);
}

// verify: the mouse holds the "applied" profile; each case changes what the verified profile says.
TEST(Voltranectl, VerifyListsEveryDifference) {
    struct Case {
        const char* name;
        std::function<void(MouseSetting&)> change;
        int code;
        std::string out;  // the lines after the first
    };
    const Case cases[] = {
        {"Same", [](MouseSetting&) {}, 0, ""},
        {"Dpi", [](MouseSetting& s) { s.m_nItem[kItemDpi] = 4; }, 10, "  DPI level: mouse 1; profile 4\n"},
        {"Rate",
         [](MouseSetting& s) {
             // Clears every rate flag from kItemRate125 through kItemRate1000, then sets only the
             // one after kItemRate125. The expected line names it 250 Hz against the mouse's 500
             // Hz.
             std::fill(s.m_nItem + kItemRate125, s.m_nItem + kItemRate1000 + 1, 0);
             s.m_nItem[kItemRate125 + 1] = 1;
         },
         10, "  Report rate: mouse 500 Hz; profile 250 Hz\n"},
        {"ColourShift", [](MouseSetting& s) { s.m_nItem[kItemColorShift] = 1; }, 10,
         "  Lighting: mouse single colour, breathing on; profile colour shift, breathing on\n"},
        {"Keyboard",
         [](MouseSetting& s) {
             s.m_nItem[3] = kFunctionKeyboard;
             s.m_KeyData[3][0] = 70;
             s.m_KeyData[3][1] = 32;
         },
         10, "  Button 4: mouse Macro (2 records); profile Keyboard LCtrl+Q\n"},
        {"OtherMacroSameLength", [](MouseSetting& s) { s.m_MacroData[3][2] = 0x05; }, 10,
         "  Button 4: mouse Macro (2 records), other records; profile Macro (2 records)\n"},
        {"DisabledAndDoubleClick",
         [](MouseSetting& s) {
             s.m_nItem[1] = kFunctionDisable;
             // Two changes give two lines, in button order.
             s.m_nItem[4] = kFunctionDoubleClick;
         },
         10, "  Button 2: mouse RIGHT; profile Disable\n  Button 5: mouse Backward; profile DoubleClick\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        MouseSetting s = defaults();
        // In the applied profile, button index 3 (Button 4) carries the macro; the Keyboard and
        // OtherMacroSameLength cases change it.
        s.m_nItem[3] = kFunctionMacro;
        giveMacro(s, 3);
        // Breathing and the green LED on, so that colour shift changes the lighting byte alone.
        s.m_nItem[kItemBreathing] = 1;
        // kLampItems[2] is the green LED named above: its off item is cleared and its on item set.
        s.m_nItem[kLampItems[2].off] = 0;
        s.m_nItem[kLampItems[2].on] = 1;
        ASSERT_TRUE(SaveProfile(s, tool.Path("applied.ini"), "", kEnglish));
        // apply stores the reference profile in the mouse; its state is kept to show that verify
        // leaves it alone.
        ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("applied.ini")}), 0);
        const std::string state = tool.Read("state.bin");
        // apply left download.bin behind; removing it lets the last check show that verify writes
        // none.
        std::filesystem::remove(tool.Path("download.bin"));
        // Changes the same s that was applied, so the difference is exactly the case's change.
        c.change(s);
        ASSERT_TRUE(SaveProfile(s, tool.Path("p.ini"), "", kEnglish));
        // Sends counted after apply, so only verify's sends could change the count.
        const int sends = tool.mouse.SendCount();
        EXPECT_EQ(tool.Run({"--dir", tool.Path(""), "verify", tool.Path("p.ini")}), c.code)
            << tool.err.str();
        // Agreement prints one line naming the profile. A difference starts the first line with
        // "The mouse differs from PATH in " and lists one line per difference after it; those runs
        // exit with 10.
        const std::string first = c.out.empty() ? "The mouse holds " + tool.Path("p.ini") + ".\n"
                                                : "The mouse differs from " + tool.Path("p.ini") + " in ";
        EXPECT_EQ(tool.out.str().rfind(first, 0), 0u) << tool.out.str();
        // Everything after the first newline must equal the case's lines, which is empty for Same.
        EXPECT_EQ(tool.out.str().substr(tool.out.str().find('\n') + 1), c.out);
        EXPECT_TRUE(tool.err.str().empty()) << tool.err.str();
        // Nothing was written: not the mouse, not the program directory.
        EXPECT_EQ(tool.mouse.SendCount(), sends);
        EXPECT_EQ(tool.Read("state.bin"), state);
        EXPECT_FALSE(std::filesystem::exists(tool.Path("download.bin")));
    }
}

TEST(Voltranectl, VerifyJsonAndFailures) {
    struct Case {
        const char* name;
        std::function<void(Tool&)> fault;
        std::vector<std::string> args;  // "@" is the profile
        int code;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"JsonAgree",
         [](Tool&) {},
         {"verify", "@", "--json"},
         0,
         "{\"agree\": true, \"differences\": []}\n",
         ""},
        {"JsonDiffers",
         [](Tool& t) { t.mouse.SetPresent(true); },
         {"verify", "@dpi", "--json"},
         10,
         "{\"agree\": false, \"differences\": [{\"field\": \"dpi_level\", \"mouse\": \"1\", \"profile\": "
         "\"4\"}]}\n",
         ""},
        {"Absent", [](Tool& t) { t.mouse.SetPresent(false); }, {"verify", "@"}, 3, "", "mouse not found"},
        {"AccessDenied", denyVendorNode, {"verify", "@"}, 9, "", "install the udev rule"},
        {"NoButtonCollection",
         [](Tool& t) { t.mouse.SetButtonCollection(false); },
         {"verify", "@"},
         6,
         "",
         "button collection was not found"},
        {"NotAProfile", [](Tool&) {}, {"verify", "@notes"}, 2, "", "not a profile"},
        {"NoProfile", [](Tool&) {}, {"verify"}, 2, "", "verify: wrong number of arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        MouseSetting s = defaults();
        ASSERT_TRUE(SaveProfile(s, tool.Path("p.ini"), "", kEnglish));
        s.m_nItem[kItemDpi] = 4;
        // pdpi.ini differs from p.ini only in DPI level 4, and pnotes.ini has no profile keys.
        ASSERT_TRUE(SaveProfile(s, tool.Path("pdpi.ini"), "", kEnglish));
        WriteBytes(tool.Path("pnotes.ini"), "just some notes\n");
        // p.ini is applied first, so the mouse agrees with it before the fault is put in.
        ASSERT_EQ(tool.Run({"--dir", tool.Path(""), "apply", tool.Path("p.ini")}), 0);
        c.fault(tool);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            // "@" plus a suffix becomes the folder's p<suffix>.ini: "@" gives p.ini, "@dpi" gives
            // pdpi.ini and "@notes" gives pnotes.ini.
            if (arg[0] == '@') arg = tool.Path("p" + arg.substr(1) + ".ini");
        }
        // --host desktop is passed, yet none of the expected outputs mention the host;
        // VerifyLeavesTheDesktopAlone checks that no backend call is made.
        EXPECT_EQ(tool.Run({"--host", "desktop"}, args), c.code);
        EXPECT_EQ(tool.out.str(), c.out);
        // An empty expected text is found at position 0, so in those cases this check passes
        // whatever standard error holds.
        EXPECT_NE(tool.err.str().find(c.err), std::string::npos) << tool.err.str();
    }
}

// Counts what is asked of the desktop's pointer settings.
class CountingHost final : public HostPointer {
public:
    // Holds a reference to the caller's counter, which must outlive this host.
    explicit CountingHost(int& calls) : m_calls(calls) {}
    // Apply and Read both count, so any use of the backend shows.
    HostApplyReport Apply(const HostPointerValues&) override {
        ++m_calls;
        return {};
    }
    std::optional<HostPointerValues> Read() override {
        ++m_calls;
        return std::nullopt;
    }
    std::string Name() const override { return "counting"; }

private:
    int& m_calls;
};

// The desktop's pointer settings are neither read nor written by verify.
TEST(Voltranectl, VerifyLeavesTheDesktopAlone) {
    Tool tool;
    int calls = 0;
    tool.desktopHost = [&calls] { return std::make_unique<CountingHost>(calls); };
    ASSERT_TRUE(SaveProfile(defaults(), tool.Path("p.ini"), "", kEnglish));
    // Runs with one profile that loads and one that does not exist. The exit codes are not
    // checked, only that no call reached the backend.
    for (const char* profile : {"p.ini", "missing.ini"}) {
        SCOPED_TRACE(profile);
        tool.Run({"--host", "desktop", "verify", tool.Path(profile)});
        EXPECT_EQ(calls, 0);
    }
}

// Reports that differ only where no button's records are: one difference names the first such byte.
TEST(VerifyComparison, LayoutOnlyDifferences) {
    struct Case {
        const char* name;
        int offset;  // a byte of the mouse's button report to change
        uint8_t value;
        std::vector<std::string> fields;
    };
    // Each case alters one byte of the mouse's copy of the button report. The expected field is
    // the only difference CompareReports returns: button_layout for offsets 2000 and 1, button_2
    // for offsets 49 and 3.
    const Case cases[] = {
        {"PaddingAfterTheRecords", 2000, 0x01, {"button_layout"}},
        {"ButtonOnesEntry", 1, 0x30, {"button_layout"}},
        {"RecordWithAnotherButtonsNumber", 49, 0x23, {"button_2"}},
        {"NoRecordsEntry", 3, 0xFF, {"button_2"}},
    };
    MouseSetting s = defaults();
    // The profile's pair of reports is built once from defaults. Each case changes a copy, leaving
    // the profile side as the reference.
    const ReportPair profile{BuildSettingsReport(s), BuildButtonReport(s).report};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportPair mouse = profile;
        mouse.buttons[c.offset] = c.value;
        std::vector<std::string> fields;
        for (const ReportDifference& d : CompareReports(mouse, profile)) fields.push_back(d.field);
        EXPECT_EQ(fields, c.fields);
    }
    // Identical reports give no differences at all.
    EXPECT_TRUE(CompareReports(profile, profile).empty());
}

// Two identical mice, A1 and B2, on one system beside the tool's own mouse directory.
struct TwoMice {
    // Replaces the tool's transport with a fresh rack of both mice on every call. The lambda
    // captures this, so TwoMice must live as long as the runs that use it. Each mouse keeps its
    // own state file, a1.bin or b2.bin, in the tool's folder.
    explicit TwoMice(Tool& tool)
        : first(FactoryState(), tool.dir.path() / "a1.bin"),
          second(FactoryState(), tool.dir.path() / "b2.bin") {
        tool.transport = [this] {
            auto rack = std::make_unique<MouseRack>();
            rack->Add("A1", first);
            rack->Add("B2", second);
            return rack;
        };
    }
    VirtualMouse first;
    VirtualMouse second;
};

// Without a choice, a command that talks to the mouse refuses and lists the mice instead of working on
// whichever came first; nothing reaches either mouse.
TEST(Voltranectl, SeveralMiceWithoutAChoiceAreListed) {
    for (const char* command : {"apply", "read", "verify"}) {
        SCOPED_TRACE(command);
        Tool tool;
        TwoMice mice(tool);
        ASSERT_TRUE(SaveProfile(defaults(), tool.Path("in.ini"), "", kEnglish));
        std::vector<std::string> args = {"--dir", tool.Path(""), command};
        // apply and verify take the profile; read takes none.
        if (std::string(command) != "read") args.push_back(tool.Path("in.ini"));
        EXPECT_EQ(tool.Run(args), kExitMouseAmbiguous);
        // Exact text: the count, the two ways to choose, and each serial with both its nodes,
        // hidraw0 and hidraw1, under /rack/SERIAL/.
        EXPECT_EQ(
            tool.err.str(),
            "voltranectl: 2 mice are plugged in; choose one with --device hid:SERIAL or --device NODE:\n"
            "  serial A1: /rack/A1/virtual:hidraw0 /rack/A1/virtual:hidraw1\n"
            "  serial B2: /rack/B2/virtual:hidraw0 /rack/B2/virtual:hidraw1\n");
        // Neither mouse saw a send or a fetch.
        EXPECT_EQ(mice.first.SendCount() + mice.first.FetchCount(), 0);
        EXPECT_EQ(mice.second.SendCount() + mice.second.FetchCount(), 0);
    }
}

// A serial number or a node of the mouse chooses it; apply then leaves the other mouse's reports as
// they were.
TEST(Voltranectl, ChosenMouseAloneIsApplied) {
    struct Row {
        const char* name;
        std::vector<std::string> device;
        bool second;  // whether the choice is mouse B2
    };
    // The cases choose by serial with a separate or an "=" value, by a bare node path and by a
    // node behind hid:.
    const Row rows[] = {
        {"SerialOfSecond", {"--device", "hid:B2"}, true},
        {"SerialOfFirst", {"--device=hid:A1"}, false},
        {"PointerNodeOfSecond", {"--device", "/rack/B2/virtual:hidraw0"}, true},
        {"VendorNodeOfFirst", {"--device", "hid:/rack/A1/virtual:hidraw1"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Tool tool;
        TwoMice mice(tool);
        MouseSetting s = defaults();
        s.m_nItem[5] = kFunctionDisable;
        ASSERT_TRUE(SaveProfile(s, tool.Path("in.ini"), "", kEnglish));
        ASSERT_EQ(tool.Run({"encode", tool.Path("in.ini"), "--settings", tool.Path("s.bin"), "--buttons",
                            tool.Path("b.bin")}),
                  0);
        // The factory bytes, for checking that the other mouse was left in its factory state.
        const VirtualMouse::State factory = FactoryState();
        ASSERT_EQ(tool.Run(row.device, {"--dir", tool.Path(""), "apply", tool.Path("in.ini")}), 0)
            << tool.err.str();

        const VirtualMouse& chosen = row.second ? mice.second : mice.first;
        const VirtualMouse& other = row.second ? mice.first : mice.second;
        // The chosen mouse's reports must be the settings bytes then the button bytes that encode
        // wrote.
        const std::string reports(chosen.Reports().begin(), chosen.Reports().end());
        EXPECT_EQ(reports, tool.Read("s.bin") + tool.Read("b.bin"));
        EXPECT_EQ(other.Reports(), factory);
        EXPECT_EQ(other.SendCount(), 0);
        // verify with the same choice agrees, so the choice reaches verify as well.
        EXPECT_EQ(tool.Run(row.device, {"verify", tool.Path("in.ini")}), 0) << tool.out.str();
    }
}

TEST(Voltranectl, ChoiceOfAMouseNotPresent) {
    // C3 is not in the rack and /dev/hidraw9 is no rack node. Either choice exits
    // kExitMouseNotFound without a fetch from the mice present.
    for (const char* device : {"hid:C3", "/dev/hidraw9"}) {
        SCOPED_TRACE(device);
        Tool tool;
        TwoMice mice(tool);
        EXPECT_EQ(tool.Run({"--device", device, "read"}), kExitMouseNotFound);
        EXPECT_EQ(mice.first.FetchCount() + mice.second.FetchCount(), 0);
    }
}

TEST(Voltranectl, DevicesListsEveryMouseWithItsSerial) {
    Tool tool;
    TwoMice mice(tool);
    ASSERT_EQ(tool.Run({"devices"}), 0) << tool.err.str();
    const std::string out = tool.out.str();
    for (const char* serial : {"A1", "B2"}) {
        SCOPED_TRACE(serial);
        // Each mouse's block starts at its vendor node line, with vendor and product IDs and its
        // serial. Its feature sizes, 8 and 2049, must be marked as the settings and button
        // collections.
        const std::string vendorNode =
            std::string("/rack/") + serial + "/virtual:hidraw1 1B80:B412 serial=" + serial;
        const std::size_t at = out.find(vendorNode);
        ASSERT_NE(at, std::string::npos) << out;
        // Searching from at + 1 skips the block's own /rack/; the block ends at the next node or
        // at the end of the output.
        const std::size_t next = out.find("/rack/", at + 1);
        const std::string block = out.substr(at, next == std::string::npos ? std::string::npos : next - at);
        EXPECT_NE(block.find("feature=8  <- settings collection"), std::string::npos) << block;
        EXPECT_NE(block.find("feature=2049  <- button collection"), std::string::npos) << block;
    }
}

TEST(Voltranectl, Collections) {
    Tool tool;
    // VOLTRANE_SOURCE_DIR points the test at descriptor files kept in the source tree.
    const std::string descriptors = std::string(VOLTRANE_SOURCE_DIR) + "/tests/data/hid-descriptors/";
    ASSERT_EQ(tool.Run({"collections", descriptors + "046D_C52F_0001_FF00.bin"}), 0);
    // The expected collection line carries the usage page, the usage and the input, output and
    // feature sizes.
    EXPECT_NE(tool.out.str().find("usage_page=0xFF00 usage=0x0001 input=7 output=7 feature=0\n"),
              std::string::npos)
        << tool.out.str();
}

TEST(Voltranectl, DevicesMarksTheMouseCollections) {
    Tool tool;
    // The transport ignores the selection, so --device virtual lists the Tool's own mouse, marked
    // by its feature sizes.
    ASSERT_EQ(tool.Run({"--device", "virtual", "devices"}), 0);
    const std::string out = tool.out.str();
    EXPECT_NE(out.find("1B80:B412"), std::string::npos);
    EXPECT_NE(out.find("feature=8  <- settings collection"), std::string::npos) << out;
    EXPECT_NE(out.find("feature=2049  <- button collection"), std::string::npos) << out;
}

// Hands out a fixed list of notices, then reports that no more can come.
// Plays `events`, then stops. `startFailure` is a source that could not start; `endFailure` the
// reason it gives once the events are played.
class ScriptedEvents final : public DeviceEventSource {
public:
    // Both failures default to empty, which Failure reports as no failure.
    explicit ScriptedEvents(std::vector<DeviceEvent> events, std::string startFailure = {},
                            std::string endFailure = {})
        : m_events(std::move(events)),
          m_startFailure(std::move(startFailure)),
          m_endFailure(std::move(endFailure)) {}
    std::optional<DeviceEvent> Wait() override {
        // Recomputed on each call. With two events, the first two calls return them, and the third
        // sets m_ended and returns nothing.
        m_ended = m_next == m_events.size();
        if (m_ended) return std::nullopt;
        return m_events[m_next++];
    }
    std::string Failure() const override {
        // A start failure is reported at any time. The end failure is reported only once Wait has
        // found the list used up.
        if (!m_startFailure.empty()) return m_startFailure;
        return m_ended ? m_endFailure : std::string();
    }

private:
    std::vector<DeviceEvent> m_events;
    std::string m_startFailure;
    std::string m_endFailure;
    size_t m_next = 0;
    bool m_ended = false;
};

TEST(Voltranectl, WatchPrintsTheMouseComingAndGoing) {
    using Kind = DeviceEvent::Kind;
    const std::string mouse = "/devices/virtual/misc/uhid/0003:1B80:B412.0001/hidraw/hidraw0";
    // The mouse's path carries 1B80:B412 and the keyboard's another ID. Only the three mouse
    // events are printed; the two keyboard events are skipped.
    const std::string keyboard = "/devices/pci0000:00/usb1/1-1/1-1:1.0/0003:046D:C31C.0002/hidraw/hidraw1";
    const std::vector<DeviceEvent> events = {
        {Kind::Arrival, "/dev/hidraw1", keyboard}, {Kind::Arrival, "/dev/hidraw0", mouse},
        {Kind::Removal, "/dev/hidraw1", keyboard}, {Kind::Removal, "/dev/hidraw0", mouse},
        {Kind::Arrival, "/dev/hidraw0", mouse},
    };
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    };
    // --count N stops with 0 after N mouse events. With no count, or with a count of 4 (more than
    // the three mouse events), the script runs out and watch exits 11, saying the monitor stopped.
    const Case cases[] = {
        {{"watch", "--count", "2"}, 0, "arrived /dev/hidraw0\ngone /dev/hidraw0\n", ""},
        {{"watch", "--count=1"}, 0, "arrived /dev/hidraw0\n", ""},
        {{"watch"},
         11,
         "arrived /dev/hidraw0\ngone /dev/hidraw0\narrived /dev/hidraw0\n",
         "voltranectl: udev's device monitor stopped\n"},
        {{"watch", "--count", "4"},
         11,
         "arrived /dev/hidraw0\ngone /dev/hidraw0\narrived /dev/hidraw0\n",
         "voltranectl: udev's device monitor stopped\n"},
    };
    Tool tool;
    // The factory builds a new script per run, so each case replays from the first event even
    // though one Tool serves them all.
    tool.eventSource = [&] { return std::make_unique<ScriptedEvents>(events); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(tool.Run(c.args), c.code);
        EXPECT_EQ(tool.out.str(), c.out);
        // Every run first announces on standard error that it is watching.
        EXPECT_EQ(tool.err.str(), std::string("voltranectl: watching for the mouse\n") + c.err);
    }
}

// The monitor's own reason reaches the user, whether it could not start or stopped.
TEST(Voltranectl, WatchSaysWhyTheMonitorFailed) {
    struct Case {
        const char* name;
        std::string startFailure;
        std::string endFailure;
        const char* err;
    };
    // A start failure gives no "watching" line. A stop after watching appends the source's reason
    // in parentheses.
    const Case cases[] = {
        {"CannotStart", "cannot open udev's netlink socket: Too many open files", "",
         "voltranectl: cannot watch for the mouse: udev's device monitor cannot be reached (cannot open "
         "udev's netlink socket: Too many open files)\n"},
        {"Stopped", "", "cannot wait for udev's notices: Bad file descriptor",
         "voltranectl: watching for the mouse\nvoltranectl: udev's device monitor stopped (cannot wait for "
         "udev's notices: Bad file descriptor)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tool tool;
        // Captures c by reference; the factory is used only within this iteration.
        tool.eventSource = [&] {
            return std::make_unique<ScriptedEvents>(std::vector<DeviceEvent>{}, c.startFailure,
                                                    c.endFailure);
        };
        // Both failures exit with 11 and print nothing on standard output.
        EXPECT_EQ(tool.Run({"watch"}), 11);
        EXPECT_EQ(tool.err.str(), c.err);
        EXPECT_EQ(tool.out.str(), "");
    }
}

TEST(Voltranectl, WatchFailures) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    // With the default null event source, watch cannot reach a monitor: exit 11, with no reason
    // given. The other cases are usage errors (2) from the --count checks and the argument count,
    // and --count is no option of read.
    const Case cases[] = {
        {{"watch"},
         11,
         "voltranectl: cannot watch for the mouse: udev's device monitor cannot be reached\n"},
        {{"watch", "--count", "0"}, 2, "voltranectl: --count must be a whole number from 1\n"},
        {{"watch", "--count", "x"}, 2, "voltranectl: --count must be a whole number from 1\n"},
        {{"watch", "--count"}, 2, "voltranectl: option --count needs a value\n"},
        {{"watch", "now"}, 2, "voltranectl: watch: wrong number of arguments\n"},
        {{"read", "--count", "1"}, 2, "voltranectl: unknown option --count for read\n"},
    };
    Tool tool;  // no device monitor
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(tool.Run(c.args), c.code);
        // Only the first line of standard error is compared.
        EXPECT_EQ(tool.err.str().substr(0, tool.err.str().find('\n') + 1), c.err);
        EXPECT_EQ(tool.out.str(), "");
    }
}

}  // namespace
}  // namespace voltrane
