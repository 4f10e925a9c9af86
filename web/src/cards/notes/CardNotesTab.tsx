// The notes tab of a card. Holds the tab's place until the card notes are built.

export default function CardNotesTab({ cardId }: { cardId: number }) {
  return <section data-tab="notes" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
