#pragma once
#include "display.h"
#include "event_loop.h"
#include "line_editor.h"
#include "monitor.h"
#include "params.h"
#include "radio.h"
#include "serial_line.h"
#include "tnc_clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class Command;
struct ParamDef;

// The simulated PK-88: reads what the terminal sends, answers in command,
// converse or transparent mode, keeps its parameters in the state file,
// runs the link through its radio side and shows the traffic it hears.
class Tnc {
public:
    struct Config {
        std::string statePath;
        int monitorIntervalMs = 0; // 0: no monitored traffic
    };

    // The radio side is made with the TNC's parameters, which it reads.
    using RadioMaker = std::function<std::unique_ptr<Radio>(const Params& params)>;

    Tnc(EventLoop& loop, SerialLine& line, Config config, const RadioMaker& makeRadio = {});

    // Loads the state file and signs on, as at power-on.
    void powerOn();
    void input(std::string_view bytes);

private:
    enum class Mode { Command, Converse, Trans };
    enum class After { Prompt, NoPrompt };

    // Input, by mode.
    void inputByte(char c);
    void commandByte(char c);
    void converseByte(char c);
    void transByte(char c);
    void controlC();
    void echo(LineEditor::Edit edit, char c);

    // Commands (tnc_commands.cpp).
    void execute(const std::string& line);
    After runCommand(Command command, std::string_view rest);
    After modeCommand(Command command, std::string_view rest);
    After paramCommand(const ParamDef& def, std::string_view rest);
    After connectCommand(std::string_view rest);
    After disconnectCommand();
    After daytimeCommand(std::string_view rest);
    After displayCommand();
    std::string linkState() const;

    // Radio events.
    Radio::Events radioEvents();
    void linkConnected(const std::string& call);
    void linkDisconnected(const std::string& call);
    void holdTerminal(bool hold);
    std::string connectStamp() const;
    void sendLine(std::string line, bool lineEnd);

    // Monitored traffic and beacons.
    void showHeard(const MonitorFrame& frame);
    void scheduleBeacon();
    void beacon();
    CallPath unprotoPath() const;

    void signOn();
    void restart(bool factoryDefaults);
    void enterCommandMode();
    void prompt();
    void say(std::string_view line);
    void saveState();

    EventLoop& loop_;
    SerialLine& line_;
    Config config_;
    Params params_;
    TncClock clock_;
    Display display_;
    LineEditor editor_;
    std::unique_ptr<Radio> radio_;
    Mode mode_ = Mode::Command;
    bool terminalHeld_ = false;
    std::string beaconSetting_;
    EventLoop::TimerId beaconTimer_ = 0;
    bool heardSinceBeacon_ = false;
    int transCommandChars_ = 0;
    std::string transBuffer_;
};
