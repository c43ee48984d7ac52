// The shell owns these keys; the page only shows them in its help.
const SHELL_SHORTCUTS = [
  { action: "Settings", key: "," },
  { action: "Pause / Resume", key: "P" },
  { action: "Restart level", key: "R" },
  { action: "Hint", key: "I" },
  { action: "Levels", key: "L" },
  { action: "Home", key: "H", shift: true },
  { action: "Quit", key: "Q" },
];

function chord(platform, { key, shift }) {
  if (platform === "mac") return `${shift ? "⇧" : ""}⌘${key}`;
  return `Ctrl+${shift ? "Shift+" : ""}${key}`;
}

export function shellShortcuts(platform) {
  const fullScreen = platform === "mac" ? "⌃⌘F" : "F11";
  return [
    ...SHELL_SHORTCUTS.map((shortcut) => ({ action: shortcut.action, keys: chord(platform, shortcut) })),
    { action: "Full screen", keys: fullScreen },
  ];
}

export const GAME_KEYS = [
  { action: "Move the cursor", keys: "Arrows" },
  { action: "Place or turn a ward", keys: "Space / Enter" },
  { action: "Lift a ward", keys: "Backspace" },
  { action: "Choose a ward", keys: "1–4 / Tab" },
  { action: "Undo", keys: "Z" },
  { action: "Help", keys: "?" },
  { action: "Pause menu", keys: "Esc" },
];
