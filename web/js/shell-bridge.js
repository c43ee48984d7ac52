import { runCommand } from "./logic/commands.js";

export const shellChannel = () => window.webkit?.messageHandlers?.lumo ?? null;

export const shellPlatform = () => (window.LW_PLATFORM === "mac" ? "mac" : "linux");

export const shellVersion = () => (typeof window.LW_VERSION === "string" ? window.LW_VERSION : "dev");

export const shellSave = () => window.__LW_SAVE ?? null;

// boot.js put a stand-in window.LW in place; give it the real behaviour and replay what it caught.
export function connectShell(game, { onAppPaused, onAppResumed, onCommand = () => {} }) {
  const lw = window.LW ?? {};
  const early = lw.early ?? { paused: false, commands: [] };
  Object.assign(lw, {
    appPaused() {
      game.setAppPaused(true);
      onAppPaused();
    },
    appResumed() {
      game.setAppPaused(false);
      onAppResumed();
    },
    cmd(word) {
      onCommand();
      return runCommand(game, word);
    },
  });
  delete lw.early;
  window.LW = lw;
  if (early.paused) lw.appPaused();
  for (const word of early.commands) lw.cmd(word);
}
