// An endless battle without its scene: the spawner and the flow controller on one object, the
// HUD texts and bars, the result panel with its buttons and the relive offer, a battle camera, and
// the real fighter templates. Helpers kill fighters the way a fight does (damage until DIE_MAN).
#pragma once

#include "battle/camera_resize.h"
#include "battle/endless/one_endless_game_manager.h"
#include "battle/endless/one_endless_man_gen_manager.h"
#include "battle/endless/video_time_limit.h"
#include "combat/constants.h"
#include "combat/man_ai.h"
#include "combat/man_player.h"
#include "core/event_service.h"
#include "core/message_imp.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "kit/widgets/circle_image.h"
#include "services/ad_service.h"
#include "support/clean_process.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace flail::test {

class EndlessTest : public ::testing::Test {
  protected:
    EndlessTest() { fresh(); }

    /// A new engine on a clean process: a new simulated ad network (an ad card left open would
    /// hold game time), an empty bus, time at scale 1.
    void fresh() {
        h.reset();
        resetProcessState();
        h = std::make_unique<Harness>();
    }

    template <class T> T* ui(const char* name, GameObject* parent) {
        GameObject* go = GameObject::create(name, parent);
        go->addComponent<RectTransform>()->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
        return go->addComponent<T>();
    }

    /// Builds the battle (the spawner makes the player and the first opponent at once).
    void build() {
        GameObject* cam = GameObject::create("Main Camera");
        camera = cam->addComponent<CameraResize>();
        GameObject* canvas = GameObject::create("HUD");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<Canvas>();
        resultPanel = GameObject::create("Result", canvas);
        resultPanel->addComponent<RectTransform>();
        score = ui<Text>("Score", resultPanel);
        btns = GameObject::create("Buttons", resultPanel);
        btns->addComponent<RectTransform>();
        best = ui<Text>("Best", btns);
        reliveObj = GameObject::create("Relive", resultPanel);
        reliveObj->addComponent<RectTransform>();
        circle = ui<CircleImage>("Circle", reliveObj);
        pausePanel = GameObject::create("Pause", canvas);
        pausePanel->addComponent<RectTransform>();

        GameObject* managers = GameObject::create("Managers");
        managers->setActive(false); // fields first, as a scene file would have them
        gen = managers->addComponent<OneEndlessManGenManager>();
        flow = managers->addComponent<OneEndlessGameManager>();
        gen->camera = camera;
        gen->HPSliderPlayer = ui<Image>("PlayerHP", canvas);
        gen->HPSliderAI = ui<Image>("AttackHP", canvas);
        gen->HPSliderAIObj = gen->HPSliderAI->gameObject();
        gen->comboTip = ui<Text>("Combo", canvas);
        gen->namePlayer = ui<Text>("Name", canvas);
        flow->resultPanel = resultPanel;
        flow->pausePanel = pausePanel;
        flow->relive = reliveObj;
        flow->btns = btns;
        flow->score = score;
        flow->best = best;
        flow->killCountTxt = ui<Text>("Kills", canvas);
        flow->coins = ui<Text>("Coins", canvas);

        reliveObj->setActive(false);
        offer = reliveObj->addComponent<VideoTimeLimit>();
        offer->circle = circle;
        offer->btns = btns;
        offer->manager = flow;
        resultPanel->setActive(false);
        pausePanel->setActive(false);
        btns->setActive(false);
        managers->setActive(true);
        h->frame();
    }

    /// Runs frames until `seconds` of game time have passed (hit slow-downs stretch real time).
    void runGame(double seconds) {
        double until = Time::timeAsDouble() + seconds;
        for (int i = 0; i < 100000 && Time::timeAsDouble() < until - 1e-6; ++i)
            h->frame();
    }
    /// Takes all of a fighter's health (it announces DIE_MAN and bursts).
    static void kill(Man* man) { man->onDamage(nullptr, man->HP + 1000); }
    ManAI* opponent(size_t i = 0) const { return gen->aiList.at(i).get(); }
    ManPlayer* player() const { return gen->manPlayer.get(); }
    int playersTagged() const {
        return static_cast<int>(GameObject::findGameObjectsWithTag(Constants::Tag::TAG_PLAYER_1).size());
    }

    std::unique_ptr<Harness> h;
    CameraResize* camera = nullptr;
    OneEndlessManGenManager* gen = nullptr;
    OneEndlessGameManager* flow = nullptr;
    VideoTimeLimit* offer = nullptr;
    GameObject* resultPanel = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* reliveObj = nullptr;
    GameObject* btns = nullptr;
    Text* score = nullptr;
    Text* best = nullptr;
    CircleImage* circle = nullptr;
};

} // namespace flail::test
