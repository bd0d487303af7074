#pragma once

namespace app {

// While the app is in the background or without focus, sound is paused; on return it goes back to
// what the game had (a modal panel's pause stays). Progress needs no save here: the save file is
// rewritten after every change.
class BackgroundPause {
public:
    BackgroundPause();
    ~BackgroundPause();
    BackgroundPause(const BackgroundPause&) = delete;
    BackgroundPause& operator=(const BackgroundPause&) = delete;

private:
    void OnPause(bool paused);

    int listener_ = 0;
    bool gamePausedSound_ = false;
};

}  // namespace app
