// One row of the properties panel: its label (with a lock when it cannot be edited) and
// its editor. A row with a visibility key has a context menu that sets the field's
// visibility at the card's level.

import { Lock } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { ContextMenu, ContextMenuContent, ContextMenuItem, ContextMenuTrigger } from "../../kit/ui/context-menu";

const VISIBILITY_CHOICES: readonly { value: string; key: string; text: string }[] = [
  { value: "NONE", key: "hide_field", text: "Ocultar campo" },
  { value: "CARD", key: "show_only_on_card", text: "Exibir apenas no card" },
  { value: "DETAIL", key: "show_only_in_details", text: "Exibir apenas em detalhes" },
  { value: "BOTH", key: "show_in_both_fields", text: "Exibir em ambos os campos" },
];

export interface PanelRowProps {
  label: string;
  children: ReactNode;
  locked?: boolean;
  /** The field's visibility key and the card's level, for the context menu. */
  visibility?: { key: string; level: number };
  /** The label names the editor (a box's own label). */
  htmlFor?: string;
}

function RowBody({ label, children, locked, htmlFor }: Omit<PanelRowProps, "visibility">) {
  const { t } = useTranslation();
  return (
    <div data-slot="panel-row" data-locked={locked || undefined} className="flex items-start gap-3 px-4 py-1.5">
      <span className="flex w-28 shrink-0 items-center gap-1 pt-1.5 text-sm text-muted-foreground">
        {htmlFor ? <label htmlFor={htmlFor}>{label}</label> : label}
        {locked && <Lock data-slot="row-lock" aria-label={t("locked_field", "Bloqueado")} className="size-3" />}
      </span>
      <div className="min-w-0 flex-1">{children}</div>
    </div>
  );
}

export function PanelRow({ visibility, ...row }: PanelRowProps) {
  const { t } = useTranslation();
  const { updateFieldVisibility } = useEnvironmentContext();
  if (!visibility) return <RowBody {...row} />;
  return (
    <ContextMenu>
      <ContextMenuTrigger asChild>
        <div>
          <RowBody {...row} />
        </div>
      </ContextMenuTrigger>
      <ContextMenuContent>
        {VISIBILITY_CHOICES.map((choice) => (
          <ContextMenuItem key={choice.value} onSelect={() => updateFieldVisibility(visibility.key, choice.value, String(visibility.level))}>
            {t(choice.key, choice.text)}
          </ContextMenuItem>
        ))}
      </ContextMenuContent>
    </ContextMenu>
  );
}
