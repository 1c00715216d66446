#pragma once
// The whole program with the compose window at hand, in a working folder of
// its own (the compose window reads and writes Msg.txt in the current folder).
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "support/temp_config.h"
#include "upload/download_window.h"

#include <filesystem>
#include <gtest/gtest.h>

class ComposeRun : public ::testing::Test {
protected:
    ComposeRun() : oldCwd_(std::filesystem::current_path()) {
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
        WriteWholeFile(work + "/Msg.txt", "");
    }
    ~ComposeRun() override { std::filesystem::current_path(oldCwd_); }

    // Opens the compose window from the main menu.
    static void OpenCompose() {
        ProgramRun::Command(CM_EditDownload);
        ASSERT_NE(DownLoadWindow, nullptr);
    }
    static void Compose(const std::string& text) { DownLoadWindow->Editor->SetTextBytes(text); }
    // Opens Connect/Upload from the compose window's menu and does the actions.
    std::string UseConnectUpload(const std::vector<ControlAction>& actions) {
        return run.UseDialog(CM_DownloadConnect, "DOWNLOADDLG", actions, nullptr,
                             DownLoadWindow->HWindow);
    }

    ProgramRun run;
    const std::string work = run.config.root() + "/work";

private:
    std::filesystem::path oldCwd_;
};
