#!/usr/bin/env python3
"""Writes the scenes and screen templates under assets/ (run: python3 tools/content/make_content.py).

The JSON it writes is the shipped data; edit this script and run it again rather than editing
the generated scenes by hand. Levels are written by make_levels.py.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenes
import templates

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("scenes/Menu.json", scenes.menu())
    write("scenes/Gameplay.json", scenes.gameplay())
    write("UI/Level.json", templates.level_ui())
    write("UI/Daily.json", templates.daily_ui())
    write("UI/Shop.json", templates.shop_ui())
    write("UI/Fail.json", templates.fail_ui())
    write("UI/Loading.json", templates.loading_ui())
    print("content written to", ROOT)
