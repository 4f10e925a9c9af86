// The responsibles of a task being created: candidates of the chosen environment (of the
// enterprise for a private task); several may be chosen, except on a private task, where
// choosing a user opens the role dialog and replaces the choice with that one user.

import { useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { ResponsibleCandidateList } from "./ResponsibleCandidateList";
import type { ResponsibleCandidate } from "./responsibleCandidates";
import { ResponsibleRoleDialog } from "./ResponsibleRoleDialog";
import type { ResponsibleRole } from "./responsibleRoles";

export interface ChosenResponsible {
  userId: number;
  name: string;
  role?: ResponsibleRole;
}

interface CreateTaskResponsibleSelectorProps {
  environmentId?: number | null;
  isPrivate: boolean;
  value: ChosenResponsible[];
  onChange: (value: ChosenResponsible[]) => void;
  disabled?: boolean;
}

const NAMES_SHOWN = 2;

export function chosenLabel(value: readonly ChosenResponsible[], empty: string): string {
  if (value.length === 0) return empty;
  const names = value.slice(0, NAMES_SHOWN).map((chosen) => chosen.name).join(", ");
  return value.length > NAMES_SHOWN ? `${names} +${value.length - NAMES_SHOWN}` : names;
}

export function CreateTaskResponsibleSelector({ environmentId, isPrivate, value, onChange, disabled = false }: CreateTaskResponsibleSelectorProps) {
  const { t } = useTranslation();
  const [open, setOpen] = useState(false);
  const [asking, setAsking] = useState<ResponsibleCandidate | null>(null);
  const chosenIds = new Set(value.map((chosen) => chosen.userId));

  const choose = (candidate: ResponsibleCandidate) => {
    if (isPrivate) {
      setOpen(false);
      setAsking(candidate);
    } else if (chosenIds.has(candidate.id)) onChange(value.filter((chosen) => chosen.userId !== candidate.id));
    else onChange([...value, { userId: candidate.id, name: candidate.name }]);
  };

  return (
    <>
      <Popover open={open} onOpenChange={setOpen}>
        <PopoverTrigger asChild>
          <Button type="button" variant="outline" size="sm" disabled={disabled} data-slot="create-task-responsibles" className="max-w-60 justify-start truncate">
            {chosenLabel(value, t("select_a_responsable", "Selecione um responsável"))}
          </Button>
        </PopoverTrigger>
        {open && (
          <PopoverContent className="w-64 p-0" align="start">
            <ResponsibleCandidateList source={{ environmentId, isPrivate }} assignedIds={chosenIds} onChoose={choose} />
          </PopoverContent>
        )}
      </Popover>
      {asking && (
        <ResponsibleRoleDialog
          question={{ candidate: asking, mode: "add", role: value.find((chosen) => chosen.userId === asking.id)?.role ?? "view" }}
          onConfirm={(role) => {
            setAsking(null);
            onChange([{ userId: asking.id, name: asking.name, role }]);
          }}
          onClose={() => setAsking(null)}
        />
      )}
    </>
  );
}
