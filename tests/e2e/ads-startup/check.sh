# The first launch's interstitial and its revenue reached the analytics file, one JSON object a
# line, every line whole.
set -euo pipefail
file="$1/analytics.jsonl"
python3 - "$file" <<'PY'
import json, sys
names = [json.loads(line)["name"] for line in open(sys.argv[1], encoding="utf-8")]
for needed in ("ad_interstitial_shown", "ad_impression"):
    assert needed in names, "%s missing from %s" % (needed, names)
impression = [json.loads(l) for l in open(sys.argv[1]) if json.loads(l)["name"] == "ad_impression"][0]
assert impression["params"]["ad_platform"] == "LANTERN", impression
assert impression["params"]["currency"] == "USD", impression
print("analytics:", ", ".join(names))
PY
