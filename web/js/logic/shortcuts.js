// Every shortcut the player is told about, in one table: the help, the
// tooltips and the buttons take their labels from here.
//
// `menu` is what the shell's menu binds: the item sends `command` to the page
// (none: the shell acts itself), on `key` with `modifiers` as the menu sets
// them, where "command" is Command on a Mac and Ctrl elsewhere.
// `keys` are the page's own, and the game handles them through `pressed`.
export const SHORTCUTS = [
  { id: "move", action: "Move the cursor", keys: [{ key: "Arrows" }] },
  { id: "act", action: "Place or turn a ward", keys: [{ key: " " }, { key: "Enter" }] },
  { id: "lift", action: "Lift a ward", keys: [{ key: "Backspace" }] },
  { id: "choose", action: "Choose a ward", keys: [{ key: "1–4" }, { key: "Tab" }] },
  { id: "undo", action: "Undo", keys: [{ key: "z", modifiers: ["command"] }, { key: "z" }] },
  { id: "redo", action: "Redo", keys: [{ key: "z", modifiers: ["command", "shift"] }] },
  { id: "help", action: "Help", keys: [{ key: "?" }, { key: "F1" }] },
  { id: "settings", action: "Settings", menu: { command: "settings", key: ",", modifiers: ["command"] } },
  { id: "pause", action: "Pause / Resume", menu: { command: "pause", key: "p", modifiers: ["command"] }, keys: [{ key: "Escape" }] },
  { id: "restart", action: "Restart level", menu: { command: "restart", key: "r", modifiers: ["command"] } },
  { id: "hint", action: "Hint", menu: { command: "hint", key: "i", modifiers: ["command"] }, keys: [{ key: "h" }] },
  { id: "levels", action: "Levels", menu: { command: "levels", key: "l", modifiers: ["command"] } },
  { id: "home", action: "Home", menu: { command: "home", key: "h", modifiers: ["command", "shift"] } },
  { id: "quit", action: "Quit", menu: { command: null, key: "q", modifiers: ["command"] } },
  { id: "fullScreen", action: "Full screen", menu: { command: null, key: "f", modifiers: ["command", "control"] } },
];

const byId = new Map(SHORTCUTS.map((shortcut) => [shortcut.id, shortcut]));
const sameModifiers = (a = [], b = []) => a.length === b.length && a.every((modifier) => b.includes(modifier));

// Whether a key (a DOM key name) with modifiers (as in the table) is one of the page's keys for id.
export function pressed(id, key, modifiers = []) {
  return (byId.get(id)?.keys ?? []).some(
    (binding) => binding.key === (key.length === 1 ? key.toLowerCase() : key) && sameModifiers(binding.modifiers, modifiers),
  );
}

const KEY_NAMES = { " ": "Space", Escape: "Esc" };
const keyName = (key) => KEY_NAMES[key] ?? (key.length === 1 ? key.toUpperCase() : key);

// As each desktop writes a shortcut: ⌃⇧⌘K on a Mac; Shift+Ctrl+K as GTK writes it, with full screen on F11.
export function keyLabel(platform, { key, modifiers = [] }) {
  const has = (modifier) => modifiers.includes(modifier);
  if (platform === "mac") {
    return `${has("control") ? "⌃" : ""}${has("shift") ? "⇧" : ""}${has("command") ? "⌘" : ""}${keyName(key)}`;
  }
  if (has("control") && has("command") && key === "f") return "F11";
  return `${has("shift") ? "Shift+" : ""}${has("command") ? "Ctrl+" : ""}${keyName(key)}`;
}

// Every label of one shortcut, the menu's first.
export function keyLabels(platform, id) {
  const { menu, keys = [] } = byId.get(id);
  return [...(menu ? [menu] : []), ...keys].map((binding) => keyLabel(platform, binding));
}

// A button's tooltip: what it does and every key that does the same.
export const tooltip = (platform, id) => `${byId.get(id).action} (${keyLabels(platform, id).join(", ")})`;

// The help's two tables: what the page's own keys do, and what the menu's shortcuts do anywhere.
export const gameKeyRows = (platform) =>
  SHORTCUTS.filter((s) => s.keys).map((s) => ({ action: s.action, keys: s.keys.map((binding) => keyLabel(platform, binding)).join(" / ") }));
export const menuKeyRows = (platform) =>
  SHORTCUTS.filter((s) => s.menu).map((s) => ({ action: s.action, keys: keyLabel(platform, s.menu) }));
