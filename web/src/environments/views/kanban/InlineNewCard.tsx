// The inline new card of a column: a name field, focused at once, with the pending status
// and the current date. Enter or leaving the field creates the card with the trimmed name;
// an empty name or Escape cancels.

import { format } from "date-fns";
import { useRef, useState } from "react";
import { useTranslation } from "../../../kit/hooks/useTranslation";
import { CARD_STATUSES } from "../../../cards/cardStatus";

interface InlineNewCardProps {
  onCreate: (name: string) => void;
  onClose: () => void;
}

export function InlineNewCard({ onCreate, onClose }: InlineNewCardProps) {
  const { t } = useTranslation();
  const [name, setName] = useState("");
  const [now] = useState(() => new Date());
  const finished = useRef(false);
  const pending = CARD_STATUSES.pending;

  const finish = (create: boolean) => {
    if (finished.current) return;
    finished.current = true;
    const trimmed = name.trim();
    if (create && trimmed !== "") onCreate(trimmed);
    onClose();
  };

  return (
    <div data-slot="inline-new-card" className="flex flex-col gap-2 rounded-xl border bg-card p-3 text-card-foreground shadow-xs">
      <input
        autoFocus
        value={name}
        aria-label={t("enter_the_task", "Digite a tarefa")}
        placeholder={t("enter_the_task", "Digite a tarefa")}
        onChange={(event) => setName(event.target.value)}
        onBlur={() => finish(true)}
        onKeyDown={(event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            finish(true);
          } else if (event.key === "Escape") {
            event.preventDefault();
            finish(false);
          }
        }}
        className="w-full bg-transparent text-sm font-medium outline-none placeholder:text-muted-foreground"
      />
      <div className="flex items-center gap-2 text-[11px] text-muted-foreground">
        <span className="rounded-full px-2 py-0.5 text-xs font-medium" style={{ color: pending.colour, backgroundColor: `${pending.colour}1f` }}>
          {t(pending.labelKey, "Pendente")}
        </span>
        <span>{format(now, "dd/MM/yyyy HH:mm")}</span>
      </div>
    </div>
  );
}
