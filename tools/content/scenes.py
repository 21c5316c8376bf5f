"""The menu and gameplay scenes."""
from ui import *

SOUND_CLIPS = {
    "StepComplete_Clips": ["audio/step_1.ogg", "audio/step_2.ogg", "audio/step_3.ogg"],
    "LevelComplete_Clips": ["audio/level_complete_1.ogg", "audio/level_complete_2.ogg"],
    "pain_Clips": [f"audio/pain_{k}.ogg" for k in range(1, 7)],  # said by a child, an adult and an elder
    "Complete_sound": "audio/complete.ogg", "Fail_sound": "audio/fail.ogg", "ButtonClick_sound": "audio/click.ogg",
    "tick_sound": "audio/tick.ogg", "taskComplete_sound": "audio/task_complete.ogg", "Welcome_Clip": "audio/welcome.ogg",
}


def sound_root(music, switches=None):
    c = {"type": "SoundManager", "music_Source": "#music", "sfx_Source": "#sfx", **SOUND_CLIPS}
    if switches:
        c.update(switches)
    return {"name": "Sound", "id": "sound", "components": [c], "children": [
        {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "clip": music, "loop": True, "playOnAwake": True, "volume": 0.6}]},
        {"name": "Sfx", "id": "sfx", "components": [{"type": "AudioSource", "playOnAwake": False}]}]}


def camera(color="#d0ebff"):
    return {"name": "Main Camera", "id": "cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
            "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": color}]}


def settings_panel():
    pf = lambda m: [ev("#settings", m, component="Panel_FunCall")]
    def volume(label, y, slider_id, handler):
        fill, handle = slider_id + "fill", slider_id + "handle"
        return node(label + "Volume", rect((-50, y), (300, 44)),
                    [{"type": "Slider", "fillRect": "#" + fill, "handleRect": "#" + handle, "value": 0.5,
                      "onValueChanged": [{"target": "#sound", "method": handler}]}], [
                        image("Background", "sprites/bar_bg.svg", r=dict(FULL)),
                        node("FillArea", None, None, [image("Fill", "sprites/bar_fill.svg", r=dict(FULL), id=fill)]),
                        node("HandleArea", None, None, [image("Handle", "sprites/slider_handle.svg", (0, 0), (64, 64), id=handle)])],
                    id=slider_id)

    row = lambda y, label, on_id, off_id, on_m, off_m, slider_id, slider_m, icon: [
        image(label + "Icon", icon, (-300, y), (110, 110)),
        volume(label, y, slider_id, slider_m),
        button(label + "On", "sprites/toggle_on.svg", (220, y), (200, 100), pf(on_m), id=on_id),
        button(label + "Off", "sprites/toggle_off.svg", (220, y), (200, 100), pf(off_m), id=off_id, active=False)]
    panel = image("Panel", "sprites/panel.svg", (0, 0), (900, 1160), children=[
        image("Header", "sprites/panel_header.svg", (0, 560), (640, 150), children=[text("Title", "Settings", (0, 6), (600, 120), 70, "#ffffff")]),
        text("MusicLabel", "Music", (-60, 390), (300, 80), 54),
        *row(310, "Music", "musicon", "musicoff", "Music_ON", "Music_OFF", "musicvol", "ChangeMusicVolume", "sprites/icon_music.svg"),
        text("SfxLabel", "Sounds", (-60, 110), (300, 80), 54),
        *row(30, "Sfx", "sfxon", "sfxoff", "Sfx_ON", "Sfx_OFF", "sfxvol", "ChangeSoundVolume", "sprites/icon_sfx.svg"),
        button("Rate", "sprites/btn_orange_round.svg", (-270, -260), (170, 170), pf("RateUs"), icon="sprites/icon_rate.svg"),
        button("Share", "sprites/btn_blue_round.svg", (-90, -260), (170, 170), pf("share"), icon="sprites/icon_share.svg"),
        button("More", "sprites/btn_purple_round.svg", (90, -260), (170, 170), [ev("#controller", "Open_MoreGame")], icon="sprites/icon_more.svg"),
        button("Privacy", "sprites/btn_green_round.svg", (270, -260), (170, 170), pf("Privacy"), icon="sprites/icon_privacy.svg"),
        *[text(n + "Label", n, (x, -375), (180, 60), 38) for n, x in (("Rate", -270), ("Share", -90), ("More", 90), ("Privacy", 270))],
        text("Version", "Tiny Clinic 1.0", (0, -480), (600, 60), 36, "#868e96"),
        button("Close", "sprites/btn_red_round.svg", (400, 540), (140, 140), [ev("#settings", "Play", "Closed", "Animator")], icon="sprites/icon_close.svg"),
    ])
    return node("Settings", None, [{"type": "Panel_FunCall"}, {"type": "Animator", "controller": "anim/settings.controller.json", "unscaledTime": True}], [
        node("Body", None, None, [image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.6], extra=[{"type": "Button"}]), panel], active=False)], id="settings")


def free_gift():
    # The marker goes to the local x of the current card's coin display inside the strip's
    # content: each display is a child of the content at its card's place, drawn over the cards.
    cards, coins, gl = [], [], []
    amounts = [20, 30, 50, 75, 100]
    for i, a in enumerate(amounts):
        cid = f"gift{i}"
        x = 130 + i * 250
        cards.append(image(f"Card{i + 1}", "sprites/gift_card.svg", (x, 0), (220, 290), anchor=(0, 0.5), id=cid + "fill", children=[
            image("Claimed", "sprites/gift_done.svg", r=dict(FULL), id=cid + "done", active=False)]))
        coins.append(node(f"Coins{i + 1}", rect((x, -90), (200, 60), (0, 0.5)), None, [image("Coin", "sprites/coin.svg", (-50, 0), (56, 56)),
                                                                                      text("Amount", str(a), (30, 0), (120, 60), 44)], id=cid + "coins"))
        gl.append({"coins_parent": "#" + cid + "coins", "rewardClaimedImg": "#" + cid + "done", "filler_img": "#" + cid + "fill", "rewardAmount": a})
    return node("FreeGift", rect((0, -760), (1000, 380)), [{"type": "FreeGift", "videosWatched": 0, "card_parent": "#giftmark", "reward_text": "#giftamount",
        "GiftList": gl, "filled_sprite": "sprites/gift_card_open.svg", "empty_sprite": "sprites/gift_card.svg", "scroller": "#giftscroll"}], [
        image("Back", "sprites/panel.svg", (0, 0), (1000, 380)),
        text("Title", "Free Gifts", (-250, 150), (400, 70), 48),
        node("Strip", rect((0, -25), (940, 300)), [{"type": "ScrollRect", "content": "#giftcontent", "horizontal": True, "vertical": False}], [
            node("Content", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [1270, 300], "anchoredPosition": [0, 0]}, None,
                 [image("Marker", "sprites/glow.svg", (130, 0), (300, 300), anchor=(0, 0.5), id="giftmark")] + cards + coins, id="giftcontent")], id="giftscroll"),
        button("Claim", "sprites/btn_green.svg", (250, 160), (340, 100), [ev("#freegift", "GiveReward", component="FreeGift")], children=[
            text("Label", "Claim", (-40, 4), (200, 80), 44, "#ffffff"), text("Amount", "20", (100, 4), (100, 80), 40, "#ffffff", id="giftamount")])],
        id="freegift")


def menu():
    doctor = image("Doctor", "sprites/doctor.svg", (0, 90), (400, 520), children=[
        image("EyesClosed", "sprites/doctor_eyes_closed.svg", (0, 90), (200, 80)),
        image("EyesOpen", "sprites/doctor_eyes_open.svg", (0, 90), (200, 80), id="doceyes")],
        extra=[{"type": "UI_Character_Anim", "target_Img": "#doceyes", "CloseTime": 0.15, "OpenTime": 2.5}])
    menu_screen = node("MainMenu", None, None, [
        image("Logo", "sprites/logo.svg", (0, 560), (860, 344), extra=[pop_tween()]),
        doctor,
        button("Play", "sprites/btn_green.svg", (0, -270), (560, 190), [ev("#controller", "Goto_LevelSelection")], label="PLAY", icon="sprites/icon_play.svg", font=80,
               extra=[pop_tween()]),
        button("Daily", "sprites/btn_orange_round.svg", (-330, -470), (170, 170), [ev("#controller", "Goto_DailyReward")], icon="sprites/icon_calendar.svg"),
        button("Shop", "sprites/btn_blue_round.svg", (-110, -470), (170, 170), [ev("#controller", "Goto_Shop")], icon="sprites/icon_cart.svg"),
        button("SettingsBtn", "sprites/btn_purple_round.svg", (110, -470), (170, 170), [ev("#settings", "Play", "Open", "Animator")], icon="sprites/icon_settings.svg"),
        button("MoreGames", "sprites/btn_red_round.svg", (330, -470), (170, 170), [ev("#controller", "Open_MoreGame")], icon="sprites/icon_more.svg"),
        free_gift(),
        node("HouseAd", rect((120, -330), (180, 180), (0, 1)), [{"type": "Image", "sprite": "sprites/promo_vet.svg"},
             {"type": "Button", "onClick": [ev("#housead", "OpenLink", component="InHouseAds")]},
             {"type": "InHouseAds", "counter": 0, "utm": "TCD_menu", "Btn_Img": "#housead", "GamesData": [
                 {"Game_Link": "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.vet", "Game_sprite": "sprites/promo_vet.svg"},
                 {"Game_Link": "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.dentist", "Game_sprite": "sprites/promo_dentist.svg"}]}],
             [text("Label", "New!", (0, -110), (180, 50), 36, "#ffffff")], id="housead"),
        node("PromoSlot1", rect((-120, -330), (170, 170), (1, 1)), [{"type": "Image", "sprite": "sprites/promo_dentist.svg"}, {"type": "Button"},
             {"type": "CrossPromitionAD", "screenName": "MainMenu", "defaultURL": "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.dentist", "iconIndex": 0, "defaultTime": 5}]),
        node("PromoSlot2", rect((-120, -530), (170, 170), (1, 1)), [{"type": "Image", "sprite": "sprites/promo_vet.svg"}, {"type": "Button"},
             {"type": "CrossPromitionAD", "screenName": "MainMenu", "defaultURL": "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.vet", "iconIndex": 1, "defaultTime": 5}]),

    ], id="menu")
    top = lambda name, id, active, back: node(name, rect((0, -90), (1080, 180), (0.5, 1)), [{"type": "Image", "sprite": "sprites/bar_top.svg"}],
        ([button("Back", "sprites/btn_red_round.svg", (-440, 0), (140, 140), [ev("#settings", "BackBtn", component="Panel_FunCall")], icon="sprites/icon_back.svg")] if back else
         [text("Title", "Tiny Clinic", (-200, 0), (560, 120), 64, "#ffffff")]), id=id, active=active)
    coins = node("Coins", rect((300, -90), (360, 110), (0.5, 1)), [{"type": "Image", "sprite": "sprites/bar_bg.svg"}], [
        image("Coin", "sprites/coin.svg", (-140, 0), (100, 100)), text("Total", "0", (30, 0), (240, 90), 60, "#ffffff", id="coins1")], id="coins")
    ui = node("MenuUI", None, canvas(0), [
        image("Background", "sprites/bg_menu.svg", r=dict(FULL)),
        menu_screen, top("MainBar", "mainbar", True, False), top("SubBar", "subbar", False, True), coins, settings_panel()])
    ctl = {"name": "Controller", "id": "controller", "components": [
        {"type": "MenuUI_Manager", "audiol_Manager": "#sound", "menu_Canvas": "#menu", "MainBar": "#mainbar", "SubBar": "#subbar",
         "rateUs_Link": "https://store.tinyclinic.example/apps/details?id=com.tinyclinic.doctor",
         "more_Link": "https://store.tinyclinic.example/apps/developer?id=Tiny+Clinic+Games",
         "privacy_Link": "https://tinyclinic.example/privacy", "totalCoins_text": ["#coins1"], "temp": ["#menu"], "MainCam": "#cam", "Coins": "#coins"}]}
    return {"name": "Menu", "roots": [camera("#74c0fc"), sound_root("audio/music_menu.ogg", {"musicOn": "#musicon", "musicOff": "#musicoff", "sfxOn": "#sfxon", "sfxOff": "#sfxoff", "musicSlider": "#musicvol", "sfxSlider": "#sfxvol"}), ui, ctl]}


def loading_screen(id="loading", active=False, with_canvas=False):
    comps = canvas(20) if with_canvas else []
    comps = comps + [{"type": "MainLoading", "animator": "#" + id + "anim", "LoadingTxt": "#" + id + "txt", "PercentageTxt": "#" + id + "pct", "delay": 0.5, "speed": 1.5}]
    return node("Loading", None, comps, [
        image("Background", "sprites/white.svg", r=dict(FULL), color="#4dabf7"),
        image("Logo", "sprites/logo.svg", (0, 560), (860, 344)),
        image("Spinner", "sprites/heart.svg", (0, -80), (240, 220), id=id + "anim", extra=[{"type": "Animator", "controller": "anim/loading.controller.json", "unscaledTime": True}]),
        text("Loading", "Loading.", (0, -330), (600, 100), 64, "#ffffff", id=id + "txt"),
        text("Percent", "00%", (0, -430), (300, 90), 56, "#ffffff", id=id + "pct")], id=id, active=active)


TRAY_REST = (0, -6)  # the whole tray below the rest view (orthographic size 5)
HAND_FADE = {"keys": [{"time": 0, "value": 1}, {"time": 0.8, "value": 1}, {"time": 1.2, "value": 0}]}
HAND_PULSE = {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.8}, {"time": 1, "value": 1}]}


def gameplay():
    gui = lambda m, arg=None: [ev("#controllers", m, arg, "GP_UI_Manager")]
    # A slot's pitch (115 + 10) is the 125 units a scroll moves the padding, which starts at
    # the task bar's own 50 / -50, so recycling a slot at the right end looks seamless.
    slots = []
    for i in range(5):
        slots.append(image(f"Task{i + 1}", "sprites/task_done.svg", (0, 0), (115, 115), id=f"task{i}", children=[
            image("Pending", "sprites/task_slot.svg", r=dict(FULL))]))
    stars = []
    for i, x in enumerate((-250, 0, 250)):
        y = 250 if i == 1 else 190
        stars.append(image(f"StarSlot{i + 1}", "sprites/star_empty.svg", (x, y), (220, 220), children=[
            node("Star", dict(rect((0, 0), (220, 220)), scale=[0, 0, 1]), [{"type": "Image", "sprite": "sprites/star_gold.svg"},
                 {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1, 1, 1], "duration": 0.45, "delay": 0.3 * i, "ease": "OutBack", "autoPlay": False}],
                 id=f"star{i}")]))
    hud = node("HUD", None, None, [
        image("TopBar", "sprites/bar_top.svg", (0, -90), (1080, 180), (0.5, 1)),
        image("Timer", "sprites/timer.svg", (-440, -90), (100, 108), (0.5, 1)),
        text("Mins", "00", (-335, -90), (100, 90), 64, "#ffffff", anchor=(0.5, 1), id="mins"),
        text("Colon", ":", (-285, -90), (40, 90), 64, "#ffffff", anchor=(0.5, 1)),
        text("Secs", "00", (-235, -90), (100, 90), 64, "#ffffff", anchor=(0.5, 1), id="secs"),
        node("Progress", rect((110, -70), (440, 44), (0.5, 1)), [{"type": "Slider", "fillRect": "#progressfill", "minValue": 0, "maxValue": 1, "value": 0}], [
            image("Background", "sprites/bar_bg.svg", r=dict(FULL)), image("Fill", "sprites/bar_fill.svg", r=dict(FULL), id="progressfill")], id="progress"),
        text("Percent", "0%", (110, -130), (300, 60), 44, "#ffffff", anchor=(0.5, 1), id="percent"),
        button("Pause", "sprites/btn_orange_round.svg", (-95, -90), (140, 140), gui("Paused"), icon="sprites/icon_pause.svg", anchor=(1, 1)),
        node("TaskBar", rect((0, -260), (700, 150), (0.5, 1)), [{"type": "Image", "sprite": "sprites/bar_bg.svg", "color": [1, 1, 1, 0.7]},
             {"type": "TaskBar", "TaskChecks": [f"#task{i}" for i in range(5)], "TransUpdate": "#taskrow", "ParticalTaskEnd": "#taskfx", "sterringLayout": "#taskrow"}], [
            node("Row", rect((-50, 0), (700, 150)), [{"type": "HorizontalLayoutGroup", "padding": {"left": 50, "right": -50}, "spacing": 10, "childAlignment": "MiddleCenter"}], slots, id="taskrow")], id="taskbar"),
    ], id="hud", active=False)
    pause = node("Pause", None, None, [
        image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.6], extra=[{"type": "Button"}]),
        image("Panel", "sprites/panel.svg", (0, 0), (820, 900), children=[
            image("Header", "sprites/panel_header.svg", (0, 430), (600, 140), children=[text("Title", "Paused", (0, 6), (560, 110), 68, "#ffffff")]),
            button("Resume", "sprites/btn_green.svg", (0, 180), (520, 170), gui("Resume"), label="Resume", icon="sprites/icon_play.svg"),
            button("Restart", "sprites/btn_orange.svg", (0, -20), (520, 170), gui("Restart", 0), label="Restart", icon="sprites/icon_restart.svg"),
            button("Home", "sprites/btn_blue.svg", (0, -220), (520, 170), gui("Home"), label="Home", icon="sprites/icon_home.svg")])], id="pause", active=False)
    complete = node("Complete", None, None, [
        image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.55]),
        image("Glow", "sprites/glow.svg", (0, 420), (900, 900), extra=[{"type": "TweenAnimation", "animationType": "Rotate", "endValue": [0, 0, 360], "duration": 8, "loops": -1, "ease": "Linear", "isRelative": True}]),
        image("Panel", "sprites/panel.svg", (0, 0), (900, 1100), children=[
            image("Ribbon", "sprites/ribbon.svg", (0, 540), (760, 170), children=[text("Title", "Well Done!", (0, 10), (600, 110), 72, "#ffffff")]),
            *stars,
            image("Patient", "sprites/heart.svg", (0, -20), (160, 150), extra=[pop_tween()]),
            text("Message", "Your patient feels great!", (0, -135), (800, 80), 50),
            button("Next", "sprites/btn_green.svg", (0, -270), (520, 170), gui("Next"), label="Next", icon="sprites/icon_next.svg", extra=[pop_tween()]),
            button("Restart", "sprites/btn_orange_round.svg", (-250, -445), (160, 160), gui("Restart", 1), icon="sprites/icon_restart.svg"),
            button("Levels", "sprites/btn_purple_round.svg", (0, -445), (160, 160), gui("LevelSelect"), icon="sprites/icon_more.svg"),
            button("Home", "sprites/btn_blue_round.svg", (250, -445), (160, 160), gui("Home"), icon="sprites/icon_home.svg")])], id="complete", active=False)
    backbtn = node("BackButton", None, canvas(6), [
        button("Back", "sprites/btn_red_round.svg", (95, -90), (140, 140), gui("HomeFromLevelSelect"), icon="sprites/icon_back.svg", anchor=(0, 1))], id="backbtn", active=False)
    # A level picked on the in-level panel loads behind the loading screen (Sub_Start hides it):
    # its task bar starts over then. A canvas of its own, above every panel a way out starts
    # from (the fail panel, the in-level selection), so leaving shows at once.
    loading = loading_screen(with_canvas=True)
    loading["components"].append({"type": "ActivationEvents", "onDeactivate": [ev("#taskbar", "ResetTaskBar", component="TaskBar")]})
    ui = node("GameplayUI", None, canvas(1), [hud, pause, complete,
        # Takes the pointer only while it hides the screen, not through the last of a fade-out.
        node("Fade", dict(FULL), [{"type": "Image", "sprite": "sprites/fade.svg", "raycastMinAlpha": 0.5}], id="fade", active=False)])
    world = [
        camera("#d0ebff"),
        {"name": "CameraManager", "id": "camman", "components": [{"type": "Camera_Manager", "cam": "#cam", "defaultPos": [0, 0, -10], "defaultOrthoSize": 5, "zoomedOrthoSize": 3, "time": 1.2}]},
        {"name": "Background", "transform": {"position": [0, 0, 5]}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/bg_clinic.svg", "sortingOrder": -100}]},
        sound_root("audio/music_game.ogg"),
        # The tray rests below the view (trayDefaultPos) and slides to the origin for a pick.
        {"name": "Tray", "id": "tray", "active": False, "transform": {"position": [TRAY_REST[0], TRAY_REST[1], 0]}, "children": [
            {"name": "TrayImage", "transform": {"position": [0, -3.55]}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/tray.svg", "sortingOrder": 40}]},
            {"name": "Instrument", "id": "instrument", "transform": {"position": [0, -3.1], "scale": [0.6, 0.6, 1]},
             "components": [{"type": "SpriteRenderer", "sortingOrder": 60}, {"type": "DragItemHandler", "startPos": [0, -3.1], "startScale": 0.6},
                            {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}]},
        # Shown from the start: the first pick has its hand whatever its kind (EnableTray runs only for tray picks).
        {"name": "HandParent", "id": "handparent", "children": [
            {"name": "Hand", "id": "hand", "active": False, "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/hand.svg", "sortingOrder": 200},
                {"type": "HelpingHand", "OperationObject": "#hand", "AnimSpeed": 4, "delay": 0.6,
                 # The fade decides when a pulse starts over (at or below 0.5: about 1 s) and, on a
                 # move, shows the hand while it travels (0.6) and fades it over the last 0.8 units.
                 "curveFade": HAND_FADE, "curveScale": HAND_PULSE}]}]},
        {"name": "Particles", "id": "particles", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5, "emission": {"burstCount": 30, "rateOverTime": 0}, "startLifetime": 0.9,
             "startSpeed": 4, "startSize": 0.35, "startColor": "#ffd43b", "endColor": "#ffffff00", "spreadAngle": 360, "gravity": 3, "maxParticles": 60,
             "sprite": "sprites/sparkle.svg", "sortingOrder": 150}]},
        {"name": "TaskFx", "id": "taskfx", "transform": {"position": [0, 3.6, 0]}, "components": [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.3, "emission": {"burstCount": 16, "rateOverTime": 0}, "startLifetime": 0.6,
             "startSpeed": 2.5, "startSize": 0.25, "startColor": "#69db7c", "endColor": "#ffffff00", "spreadAngle": 360, "maxParticles": 30,
             "sprite": "sprites/star_small.svg", "sortingOrder": 150}]},
        ui, backbtn, loading,
        {"name": "Controllers", "id": "controllers", "components": [
            {"type": "GameManager", "ui_manager": "#controllers", "camera_main": "#camman", "sound_manager": "#sound",
             "handParent": "#handparent", "Hand": "#hand", "trayObj": "#tray", "dragItemHandler": "#instrument",
             "InTrayObject": "#instrument", "trayDefaultPos": list(TRAY_REST), "ProgressSLider": "#progress",
             "progressPercentageTxt": "#percent", "taskCompleteParticles": "#particles", "interval": 1},
            {"type": "GP_UI_Manager", "gamePlay_Canvas": "#hud", "loading_Canvas": "#loading", "pasue_Canvas": "#pause",
             "complete_Canvas": "#complete", "backBtn_Canvas": "#backbtn", "mins_txt": "#mins", "sec_txt": "#secs", "Fade_Img": "#fade",
             "UI_fadeDelay": 0.3, "FadeTime": 0.5, "StarAnims": ["#star0", "#star1", "#star2"]},
            {"type": "Panel_FunCall"}]}]
    return {"name": "Gameplay", "roots": world}
