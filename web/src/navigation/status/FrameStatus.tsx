// What the frame does beside its content: the title-bar buttons, the desktop banner, the
// spreadsheet job toasts and the action queue's alerts.

import { DesktopBanner } from "./DesktopBanner";
import { FailedActionAlerts } from "./FailedActionAlerts";
import { useSpreadsheetToasts } from "./spreadsheetToasts";
import { useNavEnabledState, useTitlebarActions } from "./titlebarButtons";

export function FrameStatus() {
  useTitlebarActions();
  useNavEnabledState();
  useSpreadsheetToasts();
  return (
    <>
      <DesktopBanner />
      <FailedActionAlerts />
    </>
  );
}
