// The search palette's list in Chromium with an answer of 5,000 results, 1,000 of each
// kind: the list rendered from the answer in "tudo" and in one category, and a switch
// between them. Run with: npm run bench
import { act, render } from "@testing-library/react";
import { useMemo, useRef } from "react";
import { afterAll, bench, describe } from "vitest";
import { Command, CommandList } from "../../kit/ui/command";
import { readSearchAnswer, type SearchCategory } from "./globalSearch";
import { SearchResultList } from "./SearchPalette";

const PER_KIND = 1000;
const each = <T,>(make: (index: number) => T) => Array.from({ length: PER_KIND }, (_, index) => make(index + 1));
const environment = (index: number) => ({ id: index % 40, uuid: `env-${index % 40}`, name: `Ambiente ${index % 40}`, color: "#2563eb", icon: null });

const ANSWER = {
  data: {
    cards: each((id) => ({ id, uuid: `card-${id}`, title: `Card ${id}`, type: "card", environment: environment(id), pipeline: { name: "Entrada" } })),
    chats: { data: each((id) => ({ id, name: `Chat ${id}`, chat_type: "channel", avatar: null, environment: environment(id) })) },
    conversas: each((id) => ({ message_id: id, chat: { id, name: `Chat ${id}` }, sender: { name: "Ana Souza", photo: null }, content: `Mensagem ${id}`, is_read: id % 2 === 0 })),
    notas: each((id) => ({ id, title: `Nota ${id}`, card: { id, title: `Card ${id}` }, folder: { name: "Pasta", icon: null }, type: "note" })),
    documentos: { anexos: each((id) => ({ id, name: `arquivo-${id}.pdf`, extension: "pdf", is_image: false, card: { id, title: `Card ${id}` } })), inputs: [] },
  },
};

/** The palette's list as it shows an answer: `answer` null shows the empty list. */
function List({ category, answer }: { category: SearchCategory; answer: unknown }) {
  const scrollRef = useRef<HTMLDivElement>(null);
  // The palette reads an answer once, when it arrives.
  const results = useMemo(() => readSearchAnswer(answer), [answer]);
  return (
    <Command shouldFilter={false}>
      <CommandList ref={scrollRef} className="max-h-[480px]">
        <SearchResultList results={results} category={category} withText onChoose={() => undefined} scrollRef={scrollRef} />
      </CommandList>
    </Command>
  );
}

// Steps take turns between two answer objects, as new requests' answers arrive.
const ANSWERS = [ANSWER, structuredClone(ANSWER)];

describe(`search palette list of ${PER_KIND * 5} results`, () => {
  for (const category of ["tudo", "cards"] as const) {
    const mounted = render(<List category={category} answer={null} />);
    afterAll(() => mounted.unmount());
    let turn = 0;
    bench(`"${category}": the list rendered from the answer`, () => {
      turn += 1;
      const answer = turn % 2 === 0 ? null : ANSWERS[turn % 4 === 1 ? 0 : 1];
      act(() => mounted.rerender(<List category={category} answer={answer} />));
    });
  }

  const answer = ANSWER;
  const mounted = render(<List category="tudo" answer={answer} />);
  afterAll(() => mounted.unmount());
  let turn = 0;
  bench('a category switch ("tudo" and "cards" in turn)', () => {
    turn += 1;
    act(() => mounted.rerender(<List category={turn % 2 === 0 ? "tudo" : "cards"} answer={answer} />));
  });
});
