#pragma once

// The first-start tutorial: buy three houses with the number button, put each on its
// highlighted block, then tap open ground four times. While it runs the touch camera is off and
// the placing steps switch off the hit boxes of the other houses and blocks; its end puts
// everything back. Static: the script keeps no state beyond hasShow.
class TutorialManager {
public:
    TutorialManager() = delete;

    // True from the start of the tutorial until its finish callback has run.
    inline static bool hasShow = false;

    // Does nothing while a tutorial runs.
    static void GameFirstStartTutorial();
    static bool IsShowTutorial() { return hasShow; }
    static void OnFinish();

private:
    // Before placing house `house` on block `house`: only those two take part.
    static void PreparePlacing(int house);
    static void EndPlacing();
};
