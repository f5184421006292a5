#pragma once

#include "tests/core/FakeProgram.h"
#include "tests/editor/EditorFixture.h"

#include "core/MessageBox.h"
#include "core/UserFolders.h"
#include "editor/presets/PresetBrowser.h"
#include "editor/presets/PresetFiles.h"
#include "editor/presets/PresetInterface.h"
#include "orvek/CFileFormat.h"
#include "velmo/controls/dialogs/ModalSheet.h"
#include "velmo/input/Buttons.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace presetstest {

namespace fs = std::filesystem;
using P = ZentraParameter::Index;

// Every message box is answered from a queue, then with the safe answer; each is kept.
class ScriptedBoxes {
public:
    void answer(Core::MessageAnswer a) { answers.push_back(a); }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const auto& box : shown)
            out.push_back(box.title);
        return out;
    }

    std::deque<Core::MessageAnswer> answers;
    std::vector<Core::MessageBoxRequest> shown;

private:
    Core::ScopedMessageBoxScript script_{[this](const Core::MessageBoxRequest& request) {
        shown.push_back(request);
        if (answers.empty())
            return Core::headlessAnswer(request.buttons);
        const Core::MessageAnswer a = answers.front();
        answers.pop_front();
        return a;
    }};
};

// Every file below the folder, as "Leads/C.fxp".
inline std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.insert(fs::relative(it->path(), folder).string());
    }
    return files;
}

inline std::string contentsOf(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The real editor, opened over the default preset folder (below the test's documents
// folder) holding A and B and Leads/C, each with its own output gain.
class PresetEditorTest : public editortest::EditorTest {
protected:
    static constexpr float kGainA = 0.1f;
    static constexpr float kGainB = 0.2f;
    static constexpr float kGainC = 0.3f;

    void SetUp() override
    {
        EditorTest::SetUp();
        folder = fs::path(Core::specialFolder(Core::kDocumentsFolder)) / "Morvalent/zentra XL/Presets";
        fs::create_directories(folder / "Leads");
        writePresetFile(folder / "A.fxp", kGainA);
        writePresetFile(folder / "B.fxp", kGainB);
        writePresetFile(folder / "Leads/C.fxp", kGainC);
        gain()->setNormalizedValue(0.5f);
        open();
        for (int i = 0; i < frame()->viewCount() && !browser; ++i)
            browser = dynamic_cast<CPresetBrowser*>(frame()->viewAt(i));
        ASSERT_NE(browser, nullptr);
    }

    Orvek::ParameterProperty* gain() const { return parameter(P::kOutputGain); }
    CPresetInterface& presets() const { return editor->presets(); }
    std::string folderText() const { return folder.string() + "/"; }

    void writePresetFile(const fs::path& path, float normalisedGain)
    {
        gain()->setNormalizedValue(normalisedGain);
        void* chunk = nullptr;
        const int32_t size = effect->getPresetChunk(&chunk);
        ASSERT_TRUE(presetFileFormat().save(path.c_str(), chunk, size));
    }

    void click(const Velmo::CPoint& at, int32_t buttons)
    {
        window()->pressButton(at, buttons);
        window()->releaseButton(at, 0);
    }
    void clickCentre(const Velmo::CRect& r, int32_t buttons = Velmo::kLButton)
    {
        click(r.getCenter(), buttons);
    }
    void next() { clickCentre(browser->nextRect()); }
    void previous() { clickCentre(browser->prevRect()); }

    // The menu as last shown: the main menu's texts, then those of each sub-menu.
    const Velmo::MenuModel& lastMenu() const { return window()->menuPresenter().shown().back(); }
    // Opens the menu (a right click), looks up the entry and opens it again to choose it.
    void choose(const std::string& text)
    {
        click(browser->prevRect().getCenter(), Velmo::kRButton);
        int32_t id = -1;
        for (const auto& level : lastMenu().menus) {
            for (const auto& entry : level.entries) {
                if (entry.text == text)
                    id = entry.id;
            }
        }
        ASSERT_GE(id, 0) << text;
        window()->menuPresenter().queueAnswer(id);
        click(browser->prevRect().getCenter(), Velmo::kRButton);
    }
    std::string currentPath() const { return presets().currentPath(); }
    Velmo::CModalSheet* sheet() const { return Velmo::CModalSheet::shownIn(frame()); }
    // The host's idle, as often as it takes an outside dialog or a sheet to go (a few
    // seconds at most); answers how many idle calls returned meanwhile.
    int idleWhileSheetIsUp()
    {
        int idles = 0;
        for (; idles < 1000 && sheet(); ++idles) {
            clock.advance(20);
            editor->idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return idles;
    }

    ScriptedBoxes boxes;
    fs::path folder;
    CPresetBrowser* browser = nullptr;
};

} // namespace presetstest
