// A poll field's value: without the environment's definition the vote count (or the
// value); with it a bar of the options that have votes, which opens the list of options
// to vote in. A vote shows at once, goes through the card queue and the results are
// fetched again in every case.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { toast } from "../../../kit/toast";
import { Popover, PopoverContent, PopoverTrigger } from "../../../kit/ui/popover";
import type { CustomField } from "../../cardRecords";
import { votePollViaQueue } from "../fieldWrites";
import { pollResultsKey, pollResultsQuery, type PollResults } from "../pollResults";
import { badgeColour, cutText, type ShownField } from "./shownField";
import { isRecord } from "../../../kit/isRecord";


const SINGLE_VOTE = "Esta enquete só aceita um voto por pessoa.";

function refusalMessage(error: unknown): string {
  const body = isRecord(error) && isRecord(error.response) ? error.response.data : undefined;
  return isRecord(body) && typeof body.message === "string" && body.message !== "" ? body.message : SINGLE_VOTE;
}

const votesText = (count: number) => `${count} ${count === 1 ? "voto" : "votos"}`;

/** The user's choice: one choice sets or clears the option, several toggle it. */
export function nextVote(current: readonly number[], optionId: number, multiple: boolean): number[] {
  if (multiple) return current.includes(optionId) ? current.filter((id) => id !== optionId) : [...current, optionId];
  return current.includes(optionId) ? [] : [optionId];
}

function withVote(results: PollResults, vote: number[]): PollResults {
  const previous = new Set(results.myVote);
  const next = new Set(vote);
  const options = results.options.map((option) => {
    const step = (next.has(option.option_select_id) ? 1 : 0) - (previous.has(option.option_select_id) ? 1 : 0);
    return step === 0 ? option : { ...option, votes: Math.max(0, option.votes + step) };
  });
  return { ...results, options, myVote: vote };
}

interface PollValueProps {
  field: ShownField;
  definition: CustomField | undefined;
  cardId: number;
  canEdit: boolean;
  condensed: boolean;
}

export function PollValue({ field, definition, cardId, canEdit, condensed }: PollValueProps) {
  if (!definition) {
    const options = (Array.isArray(field.source.options) ? field.source.options : []).filter(isRecord);
    const total = options.reduce((sum, option) => sum + (Number(option.votes) || 0), 0);
    return <span>{total > 0 ? votesText(total) : condensed ? cutText(field.value) : field.value}</span>;
  }
  return <PollBar definition={definition} cardId={cardId} canEdit={canEdit} />;
}

function PollBar({ definition, cardId, canEdit }: { definition: CustomField; cardId: number; canEdit: boolean }) {
  const client = useQueryClient();
  const fieldId = definition.id;
  const { data } = useQuery(pollResultsQuery(fieldId, cardId));
  const options = definition.option_selects ?? [];
  const votesOf = (optionId: number) => data?.options.find((option) => option.option_select_id === optionId)?.votes ?? 0;
  const total = options.reduce((sum, option) => sum + votesOf(option.id), 0);
  const multiple = definition.poll_multi_select === true || definition.poll_multi_select === 1;

  const choose = async (optionId: number) => {
    const key = pollResultsKey(fieldId, cardId);
    const current = client.getQueryData<PollResults>(key) ?? data;
    if (!current) return;
    const vote = nextVote(current.myVote, optionId, multiple);
    client.setQueryData(key, withVote(current, vote));
    try {
      await votePollViaQueue(cardId, fieldId, vote);
    } catch (error) {
      toast.error(refusalMessage(error));
    } finally {
      void client.invalidateQueries({ queryKey: key });
    }
  };

  return (
    <Popover>
      <PopoverTrigger asChild>
        <button type="button" data-slot="poll-bar" onClick={(event) => event.stopPropagation()} className="flex h-4 w-32 overflow-hidden rounded-full bg-muted text-[10px]">
          {total === 0 ? (
            <span className="px-2">Votar</span>
          ) : (
            options
              .filter((option) => votesOf(option.id) > 0)
              .map((option) => (
                <span key={option.id} className="flex items-center justify-center text-white" style={{ width: `${(votesOf(option.id) / total) * 100}%`, backgroundColor: badgeColour(option.color) }}>
                  {votesOf(option.id)}
                </span>
              ))
          )}
        </button>
      </PopoverTrigger>
      <PopoverContent className="w-60 p-2" onClick={(event) => event.stopPropagation()}>
        {options.length === 0 ? (
          <p className="text-sm text-muted-foreground">Sem opções</p>
        ) : (
          <ul className="flex flex-col gap-1">
            {options.map((option) => {
              const result = data?.options.find((entry) => entry.option_select_id === option.id);
              return (
                <li key={option.id}>
                  <label className="flex items-center gap-2 text-sm">
                    <input
                      type={multiple ? "checkbox" : "radio"}
                      name={`poll-${fieldId}-${cardId}`}
                      checked={data?.myVote.includes(option.id) ?? false}
                      disabled={!canEdit}
                      onChange={() => void choose(option.id)}
                    />
                    <span className="inline-block size-2 rounded-full" style={{ backgroundColor: badgeColour(option.color) }} />
                    <span className="flex-1 truncate">{option.content}</span>
                    <span className="text-xs text-muted-foreground">{result?.votes ?? 0}</span>
                  </label>
                  {data && !data.anonymous && (result?.voters.length ?? 0) > 0 && (
                    <ul className="ml-6 text-xs text-muted-foreground">
                      {result?.voters.map((voter) => <li key={voter.user_id}>{voter.name}</li>)}
                    </ul>
                  )}
                </li>
              );
            })}
          </ul>
        )}
      </PopoverContent>
    </Popover>
  );
}
