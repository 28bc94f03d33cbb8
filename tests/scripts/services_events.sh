#!/usr/bin/env bash
# A scripted round writes the ad funnel to the analytics log in order, and no key or identifier
# from the configuration reaches the log file or the program's output (the unit named in an
# "ad_impression" event excepted).
set -u
exe="$1"
root="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cat >"$dir/round.txt" <<'SCRIPT'
set ConfirmYear int 1
ads fill 1 latency 0.2 close 1 reward 1
wait 4.5
press HouseAdClose
wait 1
ad interstitial
wait 1.2
press HouseAdClose
wait 0.5
ad interstitial
ad rewarded
wait 1.3
press HouseAdClose
wait 0.5
SCRIPT
"$exe" --headless --data-dir "$dir/data" --seed 1 --script "$dir/round.txt" >"$dir/out.log" 2>&1 || { cat "$dir/out.log"; echo "the round failed"; exit 1; }
log="$dir/data/analytics.jsonl"
[ -s "$log" ] || { echo "no analytics log"; exit 1; }
python3 - "$log" "$dir/out.log" "$root/assets/config" <<'PY' || exit 1
import json, sys, glob, os
log, out, cfg = sys.argv[1:4]
events = [json.loads(l) for l in open(log)]
names = [e['event'] for e in events if e['to'] == 'analytics']
want = ['login', 'open_app', 'af_inters_available', 'af_inters_passed_capping_time', 'af_inters_call_show',
        'af_inters_displayed', 'af_inters_call_show', 'af_rewarded_available', 'af_rewarded_call_show',
        'af_rewarded_displayed', 'af_rewarded_completed']
it = iter(names)
missing = [w for w in want if w not in it]  # in this order, others may come between
if missing:
    sys.exit('events out of order or missing: %s\nlog: %s' % (missing, names))
if not any(e['event'] == 'ad_impression' and e['params'].get('ad_unit_name') for e in events):
    sys.exit('no ad_impression with its unit')
secrets = set()
def walk(v):
    if isinstance(v, dict):
        for k, x in v.items():
            if k in ('platform', 'file', 'url', 'bannerColor', 'mrecPosition', 'bannerPosition'): continue
            walk(x)
    elif isinstance(v, list):
        for x in v: walk(x)
    elif isinstance(v, str) and len(v) >= 6:
        secrets.add(v)
for f in ('ads.json', 'attribution.json', 'consent.json', 'remote_config.json'):
    walk(json.load(open(os.path.join(cfg, f))))
for e in events:
    p = dict(e['params'])
    if e['event'] == 'ad_impression': p.pop('ad_unit_name', None)
    text = json.dumps(p) + e['event']
    for s in secrets:
        if s in text: sys.exit('%s leaks into the analytics log (%s)' % (s, e['event']))
output = open(out).read()
for s in secrets:
    if s in output: sys.exit('%s leaks into the program output' % s)
print('%d events in order, no configured key or identifier leaked' % len(events))
PY
