// The candidates of a card's responsible pickers, with a search and a tick on the
// assigned ones. Mounted while the picker is open, so each opening asks for the list again.

import { Check } from "lucide-react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Avatar } from "../../kit/avatar/Avatar";
import { Command, CommandEmpty, CommandGroup, CommandInput, CommandItem, CommandList } from "../../kit/ui/command";
import { useResponsibleCandidates, type CandidateSource, type ResponsibleCandidate } from "./responsibleCandidates";

interface ResponsibleCandidateListProps {
  source: CandidateSource;
  assignedIds: ReadonlySet<number>;
  onChoose: (candidate: ResponsibleCandidate) => void;
}

export function ResponsibleCandidateList({ source, assignedIds, onChoose }: ResponsibleCandidateListProps) {
  const { t } = useTranslation();
  const { candidates, isLoading } = useResponsibleCandidates(source);
  return (
    <Command data-slot="responsible-candidates">
      <CommandInput placeholder={t("search_it", "Pesquise...")} />
      <CommandList>
        <CommandEmpty>{isLoading ? t("load_ing", "Carregando...") : t("no_user_found", "Nenhum usuário encontrado.")}</CommandEmpty>
        <CommandGroup>
          {candidates.map((candidate) => (
            <CommandItem key={candidate.id} value={`${candidate.name} ${candidate.email ?? ""} ${candidate.id}`} onSelect={() => onChoose(candidate)}>
              <Avatar person={candidate.records} size="xs" showTooltip={false} />
              <span className="flex-1 truncate">{candidate.name}</span>
              {assignedIds.has(candidate.id) && <Check aria-label={t("assigned", "Atribuído")} className="size-4" />}
            </CommandItem>
          ))}
        </CommandGroup>
      </CommandList>
    </Command>
  );
}
