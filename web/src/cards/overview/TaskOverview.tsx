// The overview tab of a card: description, attachments strip, comments and activity. Holds the tab's place until they are built.

export default function TaskOverview({ cardId }: { cardId: number }) {
  return <section data-tab="inputs" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
