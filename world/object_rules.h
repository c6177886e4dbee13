// The per-kind rules of the objects, applied once per game tick over the whole object table:
// life spans, fuses, the hard-mode chest, the creature, enemies, gift boxes, the visitor and
// the pickups.
#pragma once

class volcano;

int ApplyObjectRules(volcano& w);
