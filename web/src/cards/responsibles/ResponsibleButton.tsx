// The compact responsible control of subtask rows, checklist items and board cards: an
// empty dashed circle or the avatar stack, opening (for editors) the candidate picker.
// Clicks do not reach the row or card underneath.

import { UserPlus } from "lucide-react";
import type { SyntheticEvent } from "react";
import { useTranslation } from "react-i18next";
import { AvatarGroup } from "../../kit/avatar/AvatarGroup";
import { cn } from "../../kit/cn";
import { ResponsibleChooser } from "./ResponsibleChooser";
import { useResponsibleChanges, type ResponsibleCard } from "./useResponsibleChanges";

export interface ResponsibleButtonProps {
  card: ResponsibleCard;
  environmentId?: number | null;
  isPrivate?: boolean;
  editable?: boolean;
  /** False leaves the card scopes as they are after a change. */
  refresh?: boolean;
  className?: string;
}

const stop = (event: SyntheticEvent) => event.stopPropagation();

export function ResponsibleButton({ card, environmentId, isPrivate = false, editable = true, refresh = true, className }: ResponsibleButtonProps) {
  const { t } = useTranslation();
  const changes = useResponsibleChanges(card, { surface: "button", environmentId, refresh });
  const { responsibles } = changes;
  return (
    <span className={cn("inline-flex", className)} onClick={stop} onPointerDown={stop} onKeyDown={stop}>
      <ResponsibleChooser changes={changes} source={{ environmentId, isPrivate }} editable={editable}>
        <button type="button" data-slot="responsible-button" aria-label={t("responsibles", "Responsáveis")} disabled={!editable && responsibles.length === 0} className="inline-flex items-center rounded-full">
          {responsibles.length === 0 ? (
            <span className="inline-flex size-6 items-center justify-center rounded-full border border-dashed text-muted-foreground hover:text-foreground">
              <UserPlus className="size-3.5" />
            </span>
          ) : (
            <AvatarGroup people={responsibles as Record<string, unknown>[]} max={3} size="xs" />
          )}
        </button>
      </ResponsibleChooser>
    </span>
  );
}
