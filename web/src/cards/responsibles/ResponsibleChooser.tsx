// The popover that chooses a card's responsibles, shared by the panel's picker and the
// compact button: choosing an assigned user removes them and another user adds them; on a
// private task the role dialog comes first ("view" preselected), and an assigned user
// opens it in edit mode, where the role changes or the user is removed.

import { useState, type ReactNode } from "react";
import { Popover, PopoverContent, PopoverTrigger } from "../../kit/ui/popover";
import { responsibleUserId } from "../cardRecords";
import { ResponsibleCandidateList } from "./ResponsibleCandidateList";
import type { CandidateSource, ResponsibleCandidate } from "./responsibleCandidates";
import { ResponsibleRoleDialog, type RoleQuestion } from "./ResponsibleRoleDialog";
import { isResponsibleRole } from "./responsibleRoles";
import type { useResponsibleChanges } from "./useResponsibleChanges";

interface ResponsibleChooserProps {
  changes: ReturnType<typeof useResponsibleChanges>;
  source: CandidateSource;
  editable: boolean;
  /** The element that opens the popover. */
  children: ReactNode;
}

export function ResponsibleChooser({ changes, source, editable, children }: ResponsibleChooserProps) {
  const [open, setOpen] = useState(false);
  const [question, setQuestion] = useState<RoleQuestion | null>(null);
  const assigned = new Map(changes.responsibles.map((entry) => [responsibleUserId(entry), entry] as const));
  const assignedIds = new Set([...assigned.keys()].filter((id): id is number => id !== undefined));

  const choose = (candidate: ResponsibleCandidate) => {
    const entry = assigned.get(candidate.id);
    if (source.isPrivate) {
      setOpen(false);
      setQuestion({ candidate, mode: entry ? "edit" : "add", role: entry && isResponsibleRole(entry.role) ? entry.role : "view" });
    } else if (entry) void changes.remove(candidate.id);
    else void changes.add(candidate);
  };

  const answer = (role: string) => {
    if (!question) return;
    setQuestion(null);
    if (question.mode === "add") void changes.add(question.candidate, role);
    else if (role !== question.role) void changes.changeRole(question.candidate.id, role);
  };

  return (
    <>
      <Popover open={editable && open} onOpenChange={setOpen}>
        <PopoverTrigger asChild>{children}</PopoverTrigger>
        {open && (
          <PopoverContent className="w-64 p-0" align="start" onClick={(event) => event.stopPropagation()}>
            <ResponsibleCandidateList source={source} assignedIds={assignedIds} onChoose={choose} />
          </PopoverContent>
        )}
      </Popover>
      {question && (
        <ResponsibleRoleDialog
          key={`${question.candidate.id}-${question.mode}`}
          question={question}
          onConfirm={answer}
          onRemove={() => {
            setQuestion(null);
            void changes.remove(question.candidate.id);
          }}
          onClose={() => setQuestion(null)}
        />
      )}
    </>
  );
}
