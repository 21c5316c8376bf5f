"""The screen templates UI/Level, UI/Daily, UI/Shop, UI/Loading and UI/Fail."""
from ui import *
from scenes import loading_screen
from patients import ROSTER

LEVELS = len(ROSTER)  # one patient per level


def level_ui():
    pf = [ev("#ls", "BackBtn", component="LevelSelection_Manager")]
    buttons, elems = [], []
    for i in range(LEVELS):
        col, row = i % 3, i // 3
        n = i + 1
        # the card, the patient's portrait and over it the status icon, the number and the stars
        buttons.append(node(f"Level{n}", rect((-290 + col * 290, -150 - row * 300), (240, 240), (0.5, 1)), [
            {"type": "Image", "sprite": "sprites/level_card.svg"},
            {"type": "Button", "onClick": [ev("#ls", "LoadLevel", i, "LevelSelection_Manager")]}], [
            image("Portrait", ROSTER[i].sprite("portrait"), (0, 4), (206, 206)),
            image("Status", "sprites/level_play.svg", (0, 0), (240, 240), id=f"ic{n}"),
            text("Number", str(n), (-74, 74), (70, 64), 48, "#ffffff", id=f"no{n}"),
            node("Stars", rect((0, -88), (200, 60)), None, [image(f"S{k}", "sprites/star_small.svg", (-60 + 60 * k, 0), (56, 56)) for k in range(3)], id=f"st{n}")],
            id=f"l{n}"))
        elems.append({"levelBtn": f"#l{n}", "levelStatusIcon": f"#ic{n}", "levelNoTxt": f"#no{n}", "GoldenStars": f"#st{n}"})
    content_h = 300 * ((LEVELS + 2) // 3) + 60
    return node("LevelSelection", None, canvas(5) + [
        {"type": "LevelSelection_Manager", "levelsUIElements": elems, "levelToPlay": "sprites/level_play.svg",
         "levelPlayed": "sprites/level_played.svg", "levelLocked": "sprites/level_locked.svg", "scroller": "#scroll"}], [
        image("Background", "sprites/bg_menu.svg", r=dict(FULL)),
        image("Header", "sprites/ribbon.svg", (0, -300), (800, 180), (0.5, 1), children=[text("Title", "Choose a Patient", (0, 10), (640, 110), 62, "#ffffff")]),
        image("Frame", "sprites/panel.svg", (0, -120), (980, 1300)),
        node("Scroll", rect((0, -120), (940, 1220)), [{"type": "ScrollRect", "content": "#content", "viewport": "#scroll", "horizontal": False, "vertical": True}, {"type": "Image", "sprite": "sprites/white.svg", "color": [1, 1, 1, 0.01]}], [
            node("Content", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "anchoredPosition": [0, 0], "sizeDelta": [900, content_h]}, None, buttons, id="content")],
            id="scroll"),
        button("Back", "sprites/btn_red_round.svg", (95, -90), (140, 140), pf, icon="sprites/icon_back.svg", anchor=(0, 1))], id="ls")


def daily_ui():
    dr = lambda m, arg=None: [ev("#daily", m, arg, "DailyReward_Manager")]
    rewards = [50, 100, 150, 200, 250, 300, 500]
    cards, btns, claimed = [], [], []
    for d in range(7):
        big = d == 6
        x, y = (-300 + (d % 3) * 300, 380 - (d // 3) * 300) if not big else (0, -220)
        size = (460, 260) if big else (260, 260)
        # Each day button sits in a slot a little larger than itself: the glow is moved under
        # the claimable day's slot as its first child, fills it and shows round the button.
        day = node(f"Day{d + 1}", rect((0, 0), size), [{"type": "Image", "sprite": "sprites/day_card_big.svg" if big else "sprites/day_card.svg"},
                      {"type": "Button", "onClick": dr("ClaimReward")}], [
            text("Day", f"Day {d + 1}", (0, 84), (220, 50), 40, "#ffffff"),
            image("Coins", "sprites/coin_stack.svg" if d >= 3 else "sprites/coin.svg", (0, 10), (130, 110)),
            text("Reward", str(rewards[d]), (0, -80), (220, 60), 44, id=f"drtxt{d}"),
            image("Tick", "sprites/tick.svg", (70, -60), (100, 100), id=f"drtick{d}", active=False)], id=f"day{d}")
        cards.append(node(f"Slot{d + 1}", rect((x, y), (size[0] + 80, size[1] + 80)), None, [day], id=f"dayslot{d}"))
        btns.append(f"#day{d}")
        claimed.append({"TickImg": f"#drtick{d}", "RewardTxt": f"#drtxt{d}"})
    popup = node("RewardPanel", None, None, [
        image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.6], extra=[{"type": "Button"}]),
        node("Glow", rect((0, 150), (800, 800)), [{"type": "Image", "sprite": "sprites/glow.svg"},
             {"type": "TweenAnimation", "animationType": "Rotate", "endValue": [0, 0, 360], "duration": 6, "loops": -1, "ease": "Linear", "isRelative": True}], id="drpopglow"),
        node("Card", rect((0, 80), (760, 900)), [{"type": "Image", "sprite": "sprites/panel.svg"},
             {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1, 1, 1], "duration": 0.4, "ease": "OutBack", "autoPlay": False}], [
            text("Title", "Reward Claimed!", (0, 340), (700, 100), 64),
            image("Coins", "sprites/coin_stack.svg", (0, 165), (300, 250)),
            text("Amount", "Coins added", (0, -5), (600, 80), 50),
            node("Double", rect((0, -155), (560, 170)), None, [
                button("DoubleBtn", "sprites/btn_purple.svg", (0, 0), (560, 170), dr("DoubleReward"), label="Double it!", icon="sprites/icon_video.svg", id="dr2x")], id="dr2xbg"),
            button("Ok", "sprites/btn_green.svg", (0, -330), (360, 130), [ev("#daily", "BackBtn", component="DailyReward_Manager")], label="OK")], id="drpop")],
        id="drpanel", active=False)
    return node("DailyReward", None, canvas(5) + [
        {"type": "DailyReward_Manager", "RewardDayBtns": btns, "claimedData": claimed, "_2xRewardBtn": "#dr2x", "_2xRewardBtnBG": "#dr2xbg",
         "RewardPanel": "#drpanel", "RewardPopUpAnim": "#drpop", "glowObj": "#dayglow", "reward_List": rewards, "timer_Txt": "#drtimer", "DR2Special": "#dr2special"}], [
        image("Background", "sprites/bg_menu.svg", r=dict(FULL)),
        image("Header", "sprites/ribbon.svg", (0, -300), (800, 180), (0.5, 1), children=[text("Title", "Daily Reward", (0, 10), (640, 110), 66, "#ffffff")]),
        image("Frame", "sprites/panel.svg", (0, -60), (980, 1280)),
        *cards,
        # The claimable day's highlight, its own object (the pop-up keeps its glow); placed under a day's slot when shown.
        image("DayGlow", "sprites/glow.svg", r=dict(FULL), id="dayglow", active=False),
        node("Special", rect((0, -430), (760, 120)), None, [
            button("ClaimByVideo", "sprites/btn_purple.svg", (0, 0), (620, 120), dr("DRClaimByVideo"), label="Claim day 2 now", icon="sprites/icon_video.svg", font=44)], id="dr2special", active=False),
        # The countdown writes only its digits: the words before it are a label of their own.
        text("TimerCaption", "Next reward in", (-190, -560), (500, 80), 48, align="MiddleRight"),
        text("Timer", "00:00:00", (225, -560), (300, 80), 48, align="MiddleLeft", id="drtimer"),
        button("Back", "sprites/btn_red_round.svg", (95, -90), (140, 140), [ev("#daily", "BackBtn", component="DailyReward_Manager")], icon="sprites/icon_back.svg", anchor=(0, 1)),
        popup], id="daily")


def shop_ui():
    return node("Shop", None, canvas(6) + [{"type": "ShopManager"}, {"type": "Panel_FunCall"}], [
        image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.6], extra=[{"type": "Button"}]),
        image("Panel", "sprites/panel.svg", (0, 0), (880, 1000), children=[
            image("Header", "sprites/panel_header.svg", (0, 480), (620, 150), children=[text("Title", "Coin Shop", (0, 6), (580, 120), 70, "#ffffff")]),
            image("Glow", "sprites/glow.svg", (0, 170), (560, 560)),
            image("Coins", "sprites/coin_stack.svg", (0, 170), (360, 300), extra=[pop_tween()]),
            text("Offer", "Watch a video and get", (0, -60), (800, 80), 50),
            text("Amount", "500 coins", (0, -140), (600, 90), 70, "#f08c00"),
            button("Watch", "sprites/btn_green.svg", (0, -320), (560, 180), [ev("#shop", "WatchAdGetCoins", component="ShopManager")], label="Watch", icon="sprites/icon_video.svg", font=64),
            button("Close", "sprites/btn_red_round.svg", (390, 470), (140, 140), [ev("#shop", "BackBtn", component="Panel_FunCall")], icon="sprites/icon_close.svg")])], id="shop")


def fail_ui():
    pf = lambda m, arg=None: [ev("#fail", m, arg, "Panel_FunCall")]
    return node("Fail", None, canvas(8) + [{"type": "Panel_FunCall"}], [
        image("Shade", "sprites/fade.svg", r=dict(FULL), color=[0, 0, 0, 0.65], extra=[{"type": "Button"}]),
        image("Panel", "sprites/panel.svg", (0, 0), (880, 1100), children=[
            image("Ribbon", "sprites/ribbon.svg", (0, 540), (760, 170), children=[text("Title", "Time's Up!", (0, 10), (600, 110), 72, "#ffffff")]),
            image("Clock", "sprites/timer.svg", (0, 280), (220, 238), extra=[pop_tween()]),
            text("Message", "The patient is still waiting...", (0, 100), (800, 80), 48),
            button("Skip", "sprites/btn_purple.svg", (0, -60), (560, 170), pf("SkipLevel"), label="Skip level", icon="sprites/icon_video.svg"),
            button("Restart", "sprites/btn_orange.svg", (0, -250), (560, 170), pf("GameRestart", 1), label="Try again", icon="sprites/icon_restart.svg"),
            button("Home", "sprites/btn_blue.svg", (0, -440), (560, 170), pf("HomeScene"), label="Home", icon="sprites/icon_home.svg")])], id="fail")


def loading_ui():
    l = loading_screen("loading", True, True)
    l["name"] = "LoadingScreen"
    return l
