// The shell tells the page when a save could not be written, and when one is
// written again (both calls are the shell's own and optional for it):
//   LW.saveFailed(reason)  reason: "disk-full", "read-only", "no-permission",
//                          "blocked", "path-too-long" or "write-error"
//   LW.saveRecovered()
// In between the player sees one quiet notice that stays.

const WHY = {
  "disk-full": "the disk is full",
  "read-only": "the disk is read-only",
  "no-permission": "the save folder may not be written to",
  blocked: "something else is where the save belongs",
  "path-too-long": "the save folder's path is too long",
};

export function saveNoticeText(reason) {
  const why = Object.hasOwn(WHY, reason) ? WHY[reason] : "the disk reported an error";
  return `Progress cannot be saved: ${why}`;
}

export function connectSaveNotice(lw, doc = document) {
  let notice = null;
  lw.saveFailed = (reason) => {
    if (!notice) {
      notice = doc.createElement("p");
      notice.id = "save-notice";
      notice.setAttribute("role", "status");
      doc.body.append(notice);
    }
    notice.textContent = saveNoticeText(reason);
  };
  lw.saveRecovered = () => {
    notice?.remove();
    notice = null;
  };
}
