// The editor of a list of invitations: an address with its role added by the button, by
// Enter or silently when the focus leaves the row, and the list with remove buttons that
// fades at the edges where more of it lies.

import { Trash2 } from "lucide-react";
import { useCallback, useEffect, useRef, useState, type FocusEvent, type KeyboardEvent } from "react";
import { useTranslation } from "../kit/hooks/useTranslation";
import {
  INVITATION_ROLE_LABELS,
  INVITATION_ROLES,
  invitationProblem,
  isInvitationRole,
  type Invitation,
  type InvitationProblem,
  type InvitationRole,
} from "../core/enterprise/invitationRules";
import { cn } from "../kit/cn";
import { Button } from "../kit/ui/button";
import { Input } from "../kit/ui/input";

const PROBLEM_TEXTS: Readonly<Record<InvitationProblem, string>> = {
  email_invalid: "E-mail inválido",
  email_already_added: "E-mail já adicionado",
};

export interface InvitationDraft {
  email: string;
  setEmail: (email: string) => void;
  role: InvitationRole;
  setRole: (role: InvitationRole) => void;
  problem: InvitationProblem | null;
  /** Adds the address in the field; `silent` says nothing when it cannot be added. */
  add: (silent?: boolean) => void;
  /**
   * Before moving on: a valid new address still in the field is added and answered; an
   * invalid one shows its message and answers false; otherwise null.
   */
  takeForContinue: () => Invitation | false | null;
}

export function useInvitationDraft(listed: readonly Invitation[], onAdd: (invite: Invitation) => void): InvitationDraft {
  const [email, setEmailText] = useState("");
  const [role, setRole] = useState<InvitationRole>("member");
  const [problem, setProblem] = useState<InvitationProblem | null>(null);

  const setEmail = useCallback((text: string) => {
    setEmailText(text);
    setProblem(null);
  }, []);

  const accept = (address: string): Invitation => {
    const invite = { email: address, role };
    onAdd(invite);
    setEmailText("");
    setProblem(null);
    return invite;
  };

  const add = (silent = false) => {
    const found = invitationProblem(email, listed);
    if (found === null) accept(email.trim());
    else if (!silent) setProblem(found);
  };

  const takeForContinue = () => {
    if (email.trim() === "") return null;
    const found = invitationProblem(email, listed);
    if (found === "email_invalid") {
      setProblem(found);
      return false;
    }
    if (found === "email_already_added") {
      setEmailText("");
      return null;
    }
    return accept(email.trim());
  };

  return { email, setEmail, role, setRole, problem, add, takeForContinue };
}

/** Whether more of a scrolled list lies above and below what shows. */
function useScrollEdges() {
  const ref = useRef<HTMLUListElement>(null);
  const [edges, setEdges] = useState({ above: false, below: false });
  const measure = useCallback(() => {
    const list = ref.current;
    if (!list) return;
    setEdges({ above: list.scrollTop > 0, below: list.scrollTop + list.clientHeight < list.scrollHeight - 1 });
  }, []);
  return { ref, edges, measure };
}

interface InvitationEditorProps {
  draft: InvitationDraft;
  invites: readonly Invitation[];
  onRemove: (email: string) => void;
  /** Hides the field and the button (the list stays). */
  hideField?: boolean;
}

export function InvitationEditor({ draft, invites, onRemove, hideField = false }: InvitationEditorProps) {
  const { t } = useTranslation();
  const { ref, edges, measure } = useScrollEdges();
  useEffect(measure, [invites, measure]);
  const roleLabel = (role: InvitationRole) => t(`onboarding.role.${role}`, INVITATION_ROLE_LABELS[role]);

  const onRowBlur = (event: FocusEvent<HTMLDivElement>) => {
    if (!event.currentTarget.contains(event.relatedTarget as Node | null)) draft.add(true);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    draft.add();
  };

  return (
    <div className="flex flex-col gap-3">
      {!hideField && (
        <div className="flex flex-col gap-1">
          <div className="flex gap-2" onBlur={onRowBlur}>
            <Input
              type="email"
              aria-label="E-mail"
              aria-invalid={draft.problem !== null || undefined}
              placeholder={t("onboarding.invite.email_placeholder", "nome@empresa.com")}
              value={draft.email}
              onChange={(event) => draft.setEmail(event.target.value)}
              onKeyDown={onKeyDown}
            />
            <select
              aria-label="Função"
              value={draft.role}
              onChange={(event) => isInvitationRole(event.target.value) && draft.setRole(event.target.value)}
              className="h-9 rounded-md border bg-background px-2 text-sm"
            >
              {INVITATION_ROLES.map((role) => (
                <option key={role} value={role}>
                  {roleLabel(role)}
                </option>
              ))}
            </select>
            <Button type="button" variant="outline" onClick={() => draft.add()}>
              {t("onboarding.invite.add", "Adicionar")}
            </Button>
          </div>
          {draft.problem && (
            <p role="alert" className="text-sm text-destructive">
              {t(`onboarding.invite.${draft.problem}`, PROBLEM_TEXTS[draft.problem])}
            </p>
          )}
        </div>
      )}
      {invites.length > 0 && (
        <div className="relative">
          <ul ref={ref} onScroll={measure} aria-label="Convites" className="flex max-h-56 flex-col gap-1 overflow-y-auto">
            {invites.map((invite) => (
              <li key={invite.email} className="flex items-center gap-2 rounded-lg border px-3 py-2 text-sm">
                <span className="min-w-0 flex-1 truncate">{invite.email}</span>
                <span className="text-muted-foreground">{roleLabel(invite.role)}</span>
                <Button type="button" variant="ghost" size="icon" aria-label={`${t("onboarding.environment.remove", "Remover")} ${invite.email}`} onClick={() => onRemove(invite.email)}>
                  <Trash2 aria-hidden />
                </Button>
              </li>
            ))}
          </ul>
          <div aria-hidden className={cn("pointer-events-none absolute inset-x-0 top-0 h-6 bg-gradient-to-b from-background", !edges.above && "hidden")} />
          <div aria-hidden className={cn("pointer-events-none absolute inset-x-0 bottom-0 h-6 bg-gradient-to-t from-background", !edges.below && "hidden")} />
        </div>
      )}
    </div>
  );
}
