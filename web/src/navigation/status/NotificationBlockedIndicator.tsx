// The rail's notice that notifications cannot reach the user: a bell-off button whose
// tooltip says why, leading to the profile's notification settings.

import { BellOff } from "lucide-react";
import { useId } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useNavigate } from "react-router";
import { Tooltip, TooltipContent, TooltipTrigger } from "../../kit/ui/tooltip";
import { useFrameEnterpriseUuid } from "../frame/useFrameNavigation";
import { useBlockedHints } from "./notificationHints";

export function NotificationBlockedIndicator() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const enterpriseUuid = useFrameEnterpriseUuid();
  const hints = useBlockedHints();
  const hintsId = useId();
  if (hints.length === 0) return null;
  return (
    <Tooltip>
      <TooltipTrigger asChild>
        <button
          type="button"
          data-slot="notifications-blocked"
          aria-label={t("notifications.blocked_label", "Notificações bloqueadas")}
          aria-describedby={hintsId}
          className="inline-flex size-9 items-center justify-center rounded-md text-amber-600 hover:bg-accent"
          onClick={() => void navigate(`/c/${enterpriseUuid}/profile/profile-user?tab=notifications`)}
        >
          <BellOff aria-hidden className="size-4" />
          <span id={hintsId} className="sr-only">
            {hints.join(" ")}
          </span>
        </button>
      </TooltipTrigger>
      <TooltipContent>
        {hints.length === 1 ? (
          hints[0]
        ) : (
          <ul className="list-disc pl-4">
            {hints.map((hint) => (
              <li key={hint}>{hint}</li>
            ))}
          </ul>
        )}
      </TooltipContent>
    </Tooltip>
  );
}
