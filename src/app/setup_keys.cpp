// F5 and F6: the setup file of the working directory, and the window's size; the
// folder of setups that the Setups menu and Ctrl+Page Down and Up step through.
#include "handlers.h"

#include "core/model/commands.h"
#include "core/setup/setup_file.h"
#include "core/setup/setup_folder.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "files/save_error.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

void reportSaveFailure(const char* fileName, int error)
{
    const Failure failure = saveFailure(fileName, error);
    printFailure(failure);
    noteSave(oneLine(failure.message));
}

void saveSetup()
{
    if (writeSetupFile(systemFiles, setupFileName, viewer)) {
        noteSave(std::string("Saved ") + setupFileName);
        // The file may be new to the folder's list.
        readSetupFolder();
    } else {
        reportSaveFailure(setupFileName, errno);
    }
}

bool loadSetupFile(ViewerState& state, const char* path)
{
    ViewerState setup;
    if (const std::optional<Failure> failure = readSetupFile(systemFiles, path, startupState, setup)) {
        printFailure(*failure);
        return false;
    }
    // Full screen stays so: the window keeps the screen's size, as after a person's
    // resize, and goes back to its own when full screen ends.
    if (viewerRun.fullScreen.on) {
        setup.windowWidth = state.windowWidth;
        setup.windowHeight = state.windowHeight;
    }
    state = setup;
    if (setup.windowWidth != glutGet(GLUT_WINDOW_WIDTH) || setup.windowHeight != glutGet(GLUT_WINDOW_HEIGHT))
        glutReshapeWindow(setup.windowWidth, setup.windowHeight);
    return true;
}

bool reloadSetup(ViewerState& state) { return loadSetupFile(state, setupFileName); }

// The place of a name in the folder's list, or -1.
static int placeOf(const std::string& name)
{
    const std::vector<std::string>& setups = viewerRun.setupFolder.setups;
    const auto found = std::find(setups.begin(), setups.end(), name);
    return found == setups.end() ? -1 : static_cast<int>(found - setups.begin());
}

// The window's title names the setup of the folder last loaded: "Tavrosk: 02-spot.txt".
static void nameLoadedSetup()
{
    const SetupFolder& folder = viewerRun.setupFolder;
    const std::string title = folder.loaded < 0 ? "Tavrosk" : "Tavrosk: " + folder.setups[folder.loaded];
    glutSetWindowTitle(title.c_str());
}

void readSetupFolder()
{
    SetupFolder& folder = viewerRun.setupFolder;
    const auto nameAt = [&folder](int place) { return place < 0 ? std::string() : folder.setups[place]; };
    const std::string loaded = nameAt(folder.loaded), tried = nameAt(folder.tried);
    folder.setups = setupsInFolder(systemFiles, folder.folder);
    folder.loaded = placeOf(loaded);
    folder.tried = placeOf(tried);
}

void startSetupFolder(const char* setupFile)
{
    SetupFolder& folder = viewerRun.setupFolder;
    folder.folder = folderOf(setupFile);
    folder.setups = setupsInFolder(systemFiles, folder.folder);
    if (!setupFile) return;
    const std::string path = setupFile;
    folder.tried = placeOf(path.substr(path.rfind('/') + 1));
}

void loadFolderSetup(int place)
{
    SetupFolder& folder = viewerRun.setupFolder;
    if (place < 0 || place >= static_cast<int>(folder.setups.size())) return;
    const std::string name = folder.setups[place];
    const std::string path = pathInFolder(folder.folder, name);
    folder.tried = place;
    if (change({ChangeKind::setupLoaded, nullptr, 0}, [&path](ViewerState& state) {
            return loadSetupFile(state, path.c_str());
        }))
        folder.loaded = place;
    // Files come and go between lessons: the list as it is now, the places by name.
    readSetupFolder();
    folder.tried = placeOf(name);
    nameLoadedSetup();
}

void stepFolderSetup(int sign)
{
    SetupFolder& folder = viewerRun.setupFolder;
    const int place = steppedSetup(folder.tried, static_cast<int>(folder.setups.size()), sign);
    if (place < 0) {
        viewerRun.lastChange = {ChangeKind::noFurtherSetup, nullptr, sign};
        return;
    }
    loadFolderSetup(place);
}
