#!/usr/bin/env bash
# A copy of the game's data with a wrong-typed or wrongly shaped value in every kind of asset the
# game reads: the game starts, plays every weapon touched here, a knock-out and the panels, and
# names each fault on one line with its file and field instead of aborting.
set -u
exe="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$root/assets" "$dir/assets"
python3 - "$dir/assets" <<'PY' || { echo "could not prepare the broken copy"; exit 1; }
import json, sys, re
a = sys.argv[1]
def edit(rel, change):
    path = f"{a}/{rel}"
    with open(path) as f:
        doc = json.load(f)
    change(doc)
    with open(path, "w") as f:
        json.dump(doc, f)
def shop(d):
    d["weapons"][11]["price"] = "free"       # the grenade
    d["weapons"][12]["category"] = "bombs"   # the rocket
    d["weapons"][7] = 7                      # the buzz saw's entry is no object
edit("scene/weapon_shop.json", shop)
def pickers(d):
    d["characters"][0]["name"] = 12
    d["backgrounds"][1]["price"] = "cheap"
edit("scene/pickers.json", pickers)
def templates(d):
    d["objWeapon_AK47"] = 5
    d["objWeapon_Gatting"]["children"] = "none"
edit("scene/templates/guns.json", templates)
edit("scene/guns.json", lambda d: d["guns"]["objWeapon_L"].update(timeBulletOut="fast"))
def scene(d):
    d["floorY"] = "low"
    d["startWeapon"]["value"] = "one"
    d["character"]["limbColours"] = 3
edit("scene/MainGame.json", scene)
edit("DataWeaponDamage/DamageWeapon_0.json", lambda d: d.update(damage="lots"))
edit("config/house_ads.json", lambda d: d["promos"][0].update(title=5))
def recipe(d):
    d[next(iter(d))]["length"] = "short"
edit("sounds/recipes.json", recipe)
with open(f"{a}/anim/backdrop_shake.json") as f:
    text = f.read()
with open(f"{a}/anim/backdrop_shake.json", "w") as f:
    f.write(text.replace("{", "{\"_c\": 1, \"extra\": 1e300, ", 1))
with open(f"{a}/sprites/weapons/pistol.svg") as f:
    svg = f.read()
with open(f"{a}/sprites/weapons/pistol.svg", "w") as f:
    f.write(re.sub(r'width="[^"]*"', 'width="1e30"', svg, count=1))
PY
cat >"$dir/play.txt" <<'S'
set ConfirmYear int 1
set Rate int 1
set CoinGold int 5000
ads fill 1 latency 0 close 0
wait 4.5
press HouseAdClose
wait 1
expect scene == "MainGame"
press BtnShop
wait 0.5
press BtnWeapon_11
wait 1
select 1 1
down 8 0
wait 0.5
up
select 1 3
down 8 0
wait 0.3
up
select 1 4
down 8 0
wait 0.3
up
select 3 1
tap 10 2
wait 2
damage 65.8
wait 6
expect HpBodyCTL.HPCurrent <= 4.2
press BtnProfile
wait 1
expect scene == "MainGame"
S
cd "$dir"
"$exe" --headless --assets "$dir/assets" --data-dir "$dir/data" --seed 1 --script "$dir/play.txt" >"$dir/out.log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  cat "$dir/out.log"
  echo "the game with broken data ended with status $status"
  exit 1
fi
missing=0
while IFS= read -r said; do
  [ -z "$said" ] && continue
  if ! grep -qF -- "$said" "$dir/out.log"; then
    echo "not said: $said"
    missing=1
  fi
done <<'EXPECTED'
scene/weapon_shop.json: weapons[11].price: expected a whole number; using 0
scene/weapon_shop.json: weapons[12].category: expected a whole number; using 0
scene/weapon_shop.json: weapons[7]: expected an object
scene/pickers.json: characters[0].name: expected a name; using "Character0"
scene/pickers.json: backgrounds[1].price: expected a whole number; using 0
scene/templates/guns.json: template "objWeapon_AK47": (entry): expected an object; template skipped
scene/templates/guns.json: template "objWeapon_Gatting": children: expected a list of child objects; template skipped
scene/guns.json: guns.objWeapon_L.timeBulletOut: expected a number; using 0.1
scene/MainGame.json: floorY: expected a number; using -8.5
scene/MainGame.json: startWeapon.value: expected a whole number; using 0
scene/MainGame.json: character.limbColours: expected a list of non-empty texts
DamageWeapon_0: "damage" must be a number
house_ads.json: promos.0 needs a sprite and a title
recipes.json
anim/backdrop_shake.json
weapons/pistol.svg: its size 1e+30x
EXPECTED
[ "$missing" -eq 0 ] || { cat "$dir/out.log"; exit 1; }
echo "broken data named and played through"
